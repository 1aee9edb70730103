// Reading and writing word files and reading score cards for the tool.
#include "zantor-words/word_io.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "dos/files.h"
#include "scores/CardFile.h"
#include "shared/FGUnit.h"
#include "words/Share.h"

namespace words_tool {
namespace {

std::string plural(int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The warning for a length byte past its field's capacity.
void check_length(std::vector<std::string>& warnings, const std::string& where, const char* field, uint8_t length,
                  int capacity) {
  if (length > capacity)
    warnings.push_back(where + ": the " + field + "'s length byte is " + std::to_string(length) + ", past " +
                       std::to_string(capacity) + "; read as " + std::to_string(capacity) + ", as the game reads it");
}

// The reason of a failed write, as the game says it on screen, after a colon.
std::string why(int code) {
  std::string text = Share::Save_Fault_Text(code);
  const std::string lead = "Could not save: ";
  if (text.rfind(lead, 0) == 0) text.erase(0, lead.size());
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text.empty() ? "" : " (" + text + ")";
}

}  // namespace

std::string cannot_read(const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return name + ": no such file";
  if (std::filesystem::is_directory(name, ec)) return name + ": is a folder, not a file";
  return name + ": cannot be read";
}

bool for_each_record(const std::string& name, const std::function<void(const WordRec&, int)>& each,
                     const std::function<void(const std::string&)>& warn, FileError& error) {
  dos::RecordFile file(WordRec::kBytes, WordRec::kMaxRecords);
  if (file.open(name, dos::Access::ReadOnly) != dos::kOk) {
    error.message = cannot_read(name);
    return false;
  }
  std::vector<std::string> warnings;
  const int32_t count = file.records();
  for (int32_t k = 0; k < count; ++k) {
    uint8_t bytes[WordRec::kBytes];
    if (file.read(k, bytes) != dos::kOk) {
      error.message = name + ": cannot be read past record " + std::to_string(k);
      return false;
    }
    const std::string where = name + " record " + std::to_string(k + 1);
    check_length(warnings, where, "phrase", bytes[0], 80);
    check_length(warnings, where, "hint", bytes[81], 80);
    for (const auto& w : warnings) warn(w);
    warnings.clear();
    WordRec record;
    record.decode(bytes);
    each(record, k + 1);
  }
  // What the game never reads: the bytes behind the last whole record.
  dos::File whole;
  int64_t size = whole.open(name, dos::Access::ReadOnly) == dos::kOk ? whole.size() : -1;
  int64_t rest = size - int64_t{count} * WordRec::kBytes;
  if (size >= 0 && rest > 0)
    warn(name + ": " + plural(size, "byte is", "bytes are") + " no whole number of 162-byte records; the last " +
         plural(rest, "byte is", "bytes are") + " skipped, as the game skips them");
  return true;
}

bool read_word_file(const std::string& name, std::vector<WordRec>& records, std::vector<std::string>& warnings,
                    FileError& error) {
  records.clear();
  return for_each_record(
      name, [&](const WordRec& r, int) { records.push_back(r); }, [&](const std::string& w) { warnings.push_back(w); },
      error);
}

bool write_word_file(const std::string& name, const std::vector<WordRec>& records, bool append, FileError& error) {
  if (dos::read_only(name)) {
    error.message = name + ": is read-only; nothing was written";
    return false;
  }
  // One writer a game folder: never while the game runs there. The folder
  // is the real file's, through any links, so a link to a running game's
  // file is refused too. Another zantor-words writing there is done in a
  // moment, so it is waited for.
  dos::FolderLock lock;
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(name, ec), ec);
  const std::string folder = ec ? std::filesystem::path(name).parent_path().string() : real.parent_path().string();
  int locked = lock.acquire(folder.empty() ? "." : folder);
  for (int wait = 0; locked == dos::kLockViolation && wait < 40; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    locked = lock.acquire(folder.empty() ? "." : folder);
  }
  if (locked == dos::kLockViolation) {
    error.message = name + ": ZANTOR is running in this folder; nothing was written (close the game first)";
    return false;
  }
  if (locked == dos::kUnsupported) {
    error.message = name + ": the folder " + folder +
                    " cannot be locked (its file system refuses locks), so a running game can't be kept out; "
                    "nothing was written";
    return false;
  }
  // As Add words does: an existing file is opened, a missing one made (and
  // removed again when nothing could be written into it).
  const bool made = !FGUnit::FileExists(name);
  const bool opened = made ? Share::Create_Word_File(name) : Share::Open_Word_File(name);
  if (!opened) {
    error.message = name + ": cannot be written" + why(Share::Too_Large(name) ? Share::kTooLarge : Share::Save_Fault());
    return false;
  }
  // All the records in one kill-safe write: a kill leaves none or all of
  // them. Old records behind the new ones become empty records (which the
  // game never plays) in the same write, and are then cut off: a kill
  // before the cut leaves a file that plays as the new one.
  const int32_t at = append ? Share::Word_Count() : 0;
  std::vector<WordRec> block = records;
  if (!append && Share::Word_Count() > static_cast<int32_t>(records.size()))
    block.resize(static_cast<size_t>(Share::Word_Count()), WordRec{});
  if (!Share::Write_Words(at, block)) {
    error.message = name + ": cannot be written" + why(Share::Save_Fault()) + "; nothing was changed";
    Share::Close_Word_File();
    if (made) dos::erase(name);
    return false;
  }
  if (!append && !Share::Cut_Words(at + static_cast<int32_t>(records.size()))) {
    error.message = name + ": the old records behind the new ones could not be removed" + why(Share::Save_Fault());
    Share::Close_Word_File();
    return false;
  }
  Share::Close_Word_File();
  return true;
}

bool read_card(const std::string& name, Card& card, std::vector<std::string>& warnings, FileError& error) {
  using namespace ScorCard;
  card = Card{};
  if (ScoreFile.open(name, dos::Access::ReadOnly) != dos::kOk) {
    error.message = cannot_read(name);
    return false;
  }
  card.held = ScoreFile.records();
  for (int place = 1; place <= kPlaces; ++place) {
    uint8_t bytes[ScoreRec::kBytes];
    if (place <= card.held && ScoreFile.read(place - 1, bytes) == dos::kOk) {
      const std::string where = name + " place " + std::to_string(place);
      check_length(warnings, where, "name", bytes[0], 10);
      check_length(warnings, where, "word file", bytes[17], 12);
    }
    Read_Place(place);
    card.places.push_back(ScoreR);
  }
  ScoreFile.close();

  if (card.held < kPlaces)
    warnings.push_back(name + ": the card holds " + std::to_string(card.held) +
                       " of its 6 places; the rest read as empty places, as the score board shows them");
  if (card.held > kPlaces)
    warnings.push_back(name + ": the card holds " + std::to_string(card.held) +
                       " records; the score board shows the first 6");
  dos::File whole;
  int64_t size = whole.open(name, dos::Access::ReadOnly) == dos::kOk ? whole.size() : -1;
  int64_t rest = size - int64_t{card.held} * ScoreRec::kBytes;
  if (size >= 0 && rest > 0)
    warnings.push_back(name + ": the last " + plural(rest, "byte is", "bytes are") +
                       " no whole 30-byte record and are skipped");
  return true;
}

bool is_placeholder(const ScorCard::ScoreRec& place) {
  if (place.WonR != 0 || place.TotalR != 0) return false;
  for (int p = 1; p <= ScorCard::kPlaces; ++p)
    if (place.NameR == ScorCard::Place_Label(p)) return true;
  return false;
}

}  // namespace words_tool
