// Word files: whole 162-byte records, read and written in place.
#include "words/Share.h"

#include "dos/files.h"
#include "shared/DEF.h"

namespace Share {

bool Open_Word_File(std::string_view Name) { return DEF::WordFile.open(Name) == dos::kOk; }

bool Create_Word_File(std::string_view Name) { return DEF::WordFile.create(Name) == dos::kOk; }

void Close_Word_File() { DEF::WordFile.close(); }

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
  if (K < 0 || K > Word_Count()) return false;
  uint8_t Bytes[WordRec::kBytes];
  DEF::WordR.encode(Bytes);
  return DEF::WordFile.seek(K) == dos::kOk && DEF::WordFile.write(Bytes) == dos::kOk;
}

bool Delete_Word_File(std::string_view Name) { return dos::erase(Name) == dos::kOk; }

const char* Score_Card_Of(std::string_view Word_File) {
  if (Word_File == "BASIC.WRD") return "BASIC.SCO";
  if (Word_File == "USER1.WRD") return "USER1.SCO";
  if (Word_File == "USER2.WRD") return "USER2.SCO";
  if (Word_File == "USER3.WRD") return "USER3.SCO";
  if (Word_File == "USER4.WRD") return "USER4.SCO";
  return "";
}

}  // namespace Share
