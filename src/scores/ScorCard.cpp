// The score-card object and the card file: the 30-byte record, reading a
// card safely, ranking a result in, and storing the whole card at once.
//
// The six places are read into memory, the result is ranked in there
// exactly as the card has always been ranked record by record, and the six
// new places are written over the old in one kill-safe write. It never
// writes a card record by record, so no kill can leave a torn or doubled
// card; records past the sixth are never touched.
#include "scores/ScorCard.h"

#include <cstring>

#include "scores/CardFile.h"
#include "shared/FGUnit.h"
#include "words/Share.h"

namespace ScorCard {

void ScoreRec::encode(uint8_t out[kBytes]) const {
  std::memcpy(out, NameR.data(), 11);
  const Integer Numbers[3] = {WonR, TotalR, LevelR};
  for (int N = 0; N < 3; ++N) {
    auto Value = static_cast<uint16_t>(Numbers[N]);
    out[11 + 2 * N] = static_cast<uint8_t>(Value & 0xFF);
    out[12 + 2 * N] = static_cast<uint8_t>(Value >> 8);
  }
  std::memcpy(out + 17, FileR.data(), 13);
}

void ScoreRec::decode(const uint8_t in[kBytes]) {
  std::memcpy(NameR.data(), in, 11);
  NameR.set_length(in[0]);
  Integer* Numbers[3] = {&WonR, &TotalR, &LevelR};
  for (int N = 0; N < 3; ++N)
    *Numbers[N] = static_cast<Integer>(static_cast<uint16_t>(in[11 + 2 * N] | (in[12 + 2 * N] << 8)));
  std::memcpy(FileR.data(), in + 17, 13);
  FileR.set_length(in[17]);
}

std::string_view Place_Label(int Place) {
  static const char* const Labels[kPlaces] = {"1RST PLACE", "2ND PLACE", "3RD PLACE",
                                              "4TH PLACE",  "5TH PLACE", "6TH PLACE"};
  return Place >= 1 && Place <= kPlaces ? Labels[Place - 1] : "";
}

ScoreRec ScoreR;
dos::RecordFile ScoreFile(ScoreRec::kBytes);

std::string_view Card_File_Of(std::string_view WordName) { return Share::Score_Card_Of(WordName); }

void Make_Placeholder(int Place) {
  ScoreR.NameR = Place_Label(Place);
  ScoreR.WonR = 0;
  ScoreR.TotalR = 0;
}

bool Read_Place(int Place) {
  uint8_t Bytes[ScoreRec::kBytes];
  if (ScoreFile.read(Place - 1, Bytes) == dos::kOk) {
    ScoreR.decode(Bytes);
    return true;
  }
  // A short card: the buffer must not carry another card's fields into it.
  if (Place == 1) ScoreR = ScoreRec{};
  Make_Placeholder(Place);
  return false;
}

int Save_Fault = 0;

bool Store_Card(const Card& Places) {
  uint8_t Bytes[kCardBytes];
  for (int P = 0; P < kPlaces; ++P) Places[static_cast<size_t>(P)].encode(Bytes + P * ScoreRec::kBytes);
  Save_Fault = ScoreFile.write(0, Bytes, sizeof Bytes);
  return Save_Fault == dos::kOk;
}

namespace {

// The card being written, between reading it and storing it.
Card Card_Image;

ScoreRec& Place_Of(int Place) { return Card_Image[static_cast<size_t>(Place - 1)]; }

void Set_Result(std::string_view Name, std::string_view WordName, Integer Level, Integer Total, Integer Won) {
  ScoreR.NameR = Name;
  ScoreR.WonR = Won;
  ScoreR.TotalR = Total;
  ScoreR.LevelR = Level;
  ScoreR.FileR = WordName;
}

}  // namespace

PCard TCard::Init() { return new TCard; }

void TCard::Done() { delete this; }

void TCard::UpDate_Card(Integer Slot) {
  for (int B = kPlaces - 1; B >= Slot && B >= 1; --B) {
    ScoreR = Place_Of(B);
    // Placeholders and results of no win stay where they are, to be
    // covered by whatever moves onto them.
    if (ScoreR.WonR > 0) Place_Of(B + 1) = ScoreR;
  }
}

void TCard::Write_Card(std::string_view Name, std::string_view WordName, Integer Level, Integer Total, Integer Won) {
  FileToGet = Card_File_Of(WordName);
  if (FileToGet.length() == 0) return;  // a word file without a card: nothing is recorded
  const PString<12> File = FileToGet;

  int Stored = 0;
  bool Created = false;
  if (FGUnit::FileExists(File.view()) && ScoreFile.open(File.view()) == dos::kOk) {
    for (int P = 1; P <= kPlaces; ++P) {
      if (Read_Place(P)) ++Stored;
      Place_Of(P) = ScoreR;
    }
  } else if (dos::read_only(File.view())) {
    return;  // a read-only card can't be created again: it stays as it was
  } else if (int Code = ScoreFile.create(File.view()); Code != dos::kOk) {
    Save_Fault = Code;  // a folder that takes no new file, or a name in the way
    return;
  } else {
    Created = true;
  }

  if (Stored == 0) {
    // No card yet (or one without a single record): the result comes first
    // whatever it is; the placeholders keep its level and word file.
    Set_Result(Name, WordName, Level, Total, Won);
    Place_Of(1) = ScoreR;
    ScoreR.WonR = 0;
    ScoreR.TotalR = 0;
    for (int P = 2; P <= kPlaces; ++P) {
      ScoreR.NameR = Place_Label(P);
      Place_Of(P) = ScoreR;
    }
  } else {
    int Place = 0;
    for (int P = 1; P <= kPlaces && Place == 0; ++P) {
      ScoreR = Place_Of(P);
      // Strictly more: among equal wins the earlier result stands higher.
      if (Won > ScoreR.WonR) Place = P;
    }
    if (Place == 0) {  // not better than the sixth place
      ScoreFile.close();
      return;
    }
    if (Place < kPlaces) {
      UpDate_Card(static_cast<Integer>(Place));
      ScoreR = Place_Of(Place);
    }
    Set_Result(Name, WordName, Level, Total, Won);
    Place_Of(Place) = ScoreR;
  }
  bool Stored_Now = Store_Card(Card_Image);
  ScoreFile.close();
  // A card that never got its first result is no card.
  if (!Stored_Now && Created) dos::erase(File.view());
}

void Reset() {
  ScoreR = ScoreRec{};
  ScoreFile.close();
  Card_Image = Card{};
}

}  // namespace ScorCard
