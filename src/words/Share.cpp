// Word files: whole 162-byte records, read in place and written by
// replacing the file, so that what a player accepted survives a kill.
#include "words/Share.h"

#include <string>
#include <vector>

#include "dos/files.h"
#include "shared/DEF.h"

namespace Share {
namespace {

// The name the open word file was opened by: a write replaces that file.
std::string Open_Name;

bool Opened(int Result, std::string_view Name) {
  Open_Name.clear();
  if (Result != dos::kOk) return false;
  Open_Name = Name;
  return true;
}

// Every byte of the named file, trailing partial record included.
bool Read_Whole_File(const std::string& Name, std::vector<uint8_t>& Bytes) {
  dos::File In;
  if (In.open(Name, dos::Access::ReadOnly) != dos::kOk) return false;
  int64_t Length = In.size();
  if (Length < 0) return false;
  Bytes.resize(static_cast<size_t>(Length));
  size_t Got = 0;
  return Bytes.empty() || (In.read(Bytes.data(), Bytes.size(), Got) == dos::kOk && Got == Bytes.size());
}

}  // namespace

bool Open_Word_File(std::string_view Name) { return Opened(DEF::WordFile.open(Name), Name); }

bool Create_Word_File(std::string_view Name) { return Opened(DEF::WordFile.create(Name), Name); }

void Close_Word_File() {
  DEF::WordFile.close();
  Open_Name.clear();
}

int32_t Word_Count() {
  int32_t Count = DEF::WordFile.records();
  return Count < 0 ? 0 : Count;
}

bool Read_Word(int32_t K) {
  uint8_t Bytes[WordRec::kBytes];
  if (DEF::WordFile.seek(K) != dos::kOk || DEF::WordFile.read(Bytes) != dos::kOk) return false;
  DEF::WordR.decode(Bytes);
  return true;
}

bool Write_Word(int32_t K) {
  if (!DEF::WordFile.is_open() || K < 0 || K > Word_Count()) return false;
  // The attribute may have been set since the file was opened.
  if (!dos::can_open_read_write(Open_Name)) return false;
  std::vector<uint8_t> Bytes;
  if (!Read_Whole_File(Open_Name, Bytes)) return false;
  size_t At = static_cast<size_t>(K) * WordRec::kBytes;
  // Appending covers a trailing partial record, as a write at that place does.
  if (Bytes.size() < At + WordRec::kBytes) Bytes.resize(At + WordRec::kBytes);
  DEF::WordR.encode(Bytes.data() + At);
  if (dos::replace_atomically(Open_Name, Bytes.data(), Bytes.size()) != dos::kOk) return false;
  // The handle still names the file that was replaced: follow the new one.
  std::string Name = Open_Name;
  return Opened(DEF::WordFile.open(Name), Name);
}

bool Delete_Word_File(std::string_view Name) {
  if (dos::read_only(Name)) return false;
  return dos::erase(Name) == dos::kOk;
}

const char* Score_Card_Of(std::string_view Word_File) {
  if (Word_File == "BASIC.WRD") return "BASIC.SCO";
  if (Word_File == "USER1.WRD") return "USER1.SCO";
  if (Word_File == "USER2.WRD") return "USER2.SCO";
  if (Word_File == "USER3.WRD") return "USER3.SCO";
  if (Word_File == "USER4.WRD") return "USER4.SCO";
  return "";
}

}  // namespace Share
