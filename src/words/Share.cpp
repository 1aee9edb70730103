// Word files: whole 162-byte records, read and written in place through
// the record file of src/dos, which keeps each write whole across a kill.
#include "words/Share.h"

#include <algorithm>
#include <vector>

#include "dos/files.h"
#include "shared/DEF.h"

namespace Share {
namespace {

// Set through Result by open, create, write and cut, while reads and deletes leave it alone. It
// outlives Close_Word_File, so a screen can still ask for the reason after closing.
int Fault = 0;

// Stores success as well as failure, so a later operation that works clears an older fault.
bool Result(int Code) {
  Fault = Code;
  return Code == dos::kOk;
}

}  // namespace

bool Open_Word_File(std::string_view Name) {
  if (!Result(DEF::WordFile.open(Name))) return false;
  // The count comes from the open file, so the limit is checked after opening. Closing here makes
  // a later Write_Word find no open file and report kTooLarge again.
  if (DEF::WordFile.records() > Max_Words) {
    DEF::WordFile.close();
    return Result(kTooLarge);
  }
  return true;
}

bool Create_Word_File(std::string_view Name) { return Result(DEF::WordFile.create(Name)); }

void Close_Word_File() { DEF::WordFile.close(); }

int32_t Word_Count() {
  int32_t Count = DEF::WordFile.records();
  return Count < 0 ? 0 : Count;
}

bool Read_Word(int32_t K) {
  uint8_t Bytes[WordRec::kBytes];
  // Decoding waits for a successful read, which is what keeps WordR intact on failure.
  if (DEF::WordFile.read(K, Bytes) != dos::kOk) return false;
  DEF::WordR.decode(Bytes);
  return true;
}

bool Write_Word(int32_t K) {
  // A file that could not be opened keeps the reason it couldn't.
  if (!DEF::WordFile.is_open()) return Result(Fault != dos::kOk ? Fault : dos::kFileNotOpen);
  // K past Word_Count would leave a gap: the write refuses that itself.
  if (K < 0) return Result(dos::kDiskWriteError);
  // Records count from 0, so the last number allowed is Max_Words - 1.
  if (K >= Max_Words) return Result(kFull);
  uint8_t Bytes[WordRec::kBytes];
  DEF::WordR.encode(Bytes);
  // Widened to 64 bits before multiplying; record 3 starts at byte 3 * 162 = 486.
  return Result(DEF::WordFile.write(static_cast<int64_t>(K) * WordRec::kBytes, Bytes, sizeof Bytes));
}

bool Write_Words(int32_t K, const std::vector<WordRec>& Records) {
  if (!DEF::WordFile.is_open()) return Result(Fault != dos::kOk ? Fault : dos::kFileNotOpen);
  if (K < 0 || K > Word_Count()) return Result(dos::kDiskWriteError);
  // K = 8 with 5 records would end at 13, whatever the file holds now, so overwriting counts the
  // same as appending.
  if (static_cast<int64_t>(K) + static_cast<int64_t>(Records.size()) > Max_Words) return Result(kFull);
  std::vector<uint8_t> Bytes(Records.size() * WordRec::kBytes);
  // Packed into one buffer so that a single write call covers them all.
  for (size_t R = 0; R < Records.size(); ++R) Records[R].encode(Bytes.data() + R * WordRec::kBytes);
  return Result(DEF::WordFile.write(static_cast<int64_t>(K) * WordRec::kBytes, Bytes.data(), Bytes.size()));
}

bool Cut_Words(int32_t Count) { return Result(DEF::WordFile.cut(Count)); }

bool Delete_Word_File(std::string_view Name) {
  if (dos::read_only(Name)) return false;
  return dos::erase(Name) == dos::kOk;
}

// The division drops a partial record: 500 bytes give 3.
int64_t Records_In(std::string_view Name) { return std::max<int64_t>(0, dos::file_size(Name) / WordRec::kBytes); }

bool Too_Large(std::string_view Name) { return Records_In(Name) > Max_Words; }

int Save_Fault() { return Fault; }

const char* Save_Fault_Text(int Code) {
  switch (Code) {
    case dos::kOk:
      return "";
    case dos::kDiskFull:
      return "Could not save: the disk is full.";
    case kTooLarge:
      return "Could not save: the word file is too large.";
    case kFull:
      return "Could not save: the word file is full.";
    case dos::kFileNotFound:
    case dos::kAccessDenied:
      return "Could not save: the file may not be written.";
    default:
      return "Could not save: the disk reported an error.";
  }
}

// The match is exact, case included: "basic.wrd" gives "".
const char* Score_Card_Of(std::string_view Word_File) {
  if (Word_File == "BASIC.WRD") return "BASIC.SCO";
  if (Word_File == "USER1.WRD") return "USER1.SCO";
  if (Word_File == "USER2.WRD") return "USER2.SCO";
  if (Word_File == "USER3.WRD") return "USER3.SCO";
  if (Word_File == "USER4.WRD") return "USER4.SCO";
  return "";
}

void Reset() { Close_Word_File(); }

}  // namespace Share
