// Share: word files, as every screen uses them: the shared file WordFile
// of 162-byte records and the shared record WordR. Each screen opens the
// file, does its work and closes it again. A failed operation has no effect
// and says so only through its result. A read-only word file is never
// changed, and a write never leaves a record half written, whenever the
// program is stopped.
#pragma once

#include <cstdint>
#include <string_view>

namespace Share {

// Opens an existing word file for reading and writing (a read-only one
// can't be).
bool Open_Word_File(std::string_view Name);
// Creates an empty word file, replacing any file of that name.
bool Create_Word_File(std::string_view Name);
void Close_Word_File();
// Whole records in the open word file (a trailing partial one doesn't
// count); 0 when none is open.
int32_t Word_Count();
// Record k (from 0) into WordR; a failed read leaves WordR as it was.
bool Read_Word(int32_t K);
// WordR to record k; k = Word_Count appends. The record is in the file when
// this returns. The file is replaced as a whole (written beside, flushed,
// renamed over it), so a kill at any moment leaves the file as it was or
// with the record written, never a torn record or a shorter file; the open
// file then stands for the new one.
bool Write_Word(int32_t K);
// Deletes the word file; a read-only one is left alone.
bool Delete_Word_File(std::string_view Name);

// The score card of a word file ("BASIC.WRD" -> "BASIC.SCO"; "" for
// ADVCD.WRD and names the game doesn't know).
const char* Score_Card_Of(std::string_view Word_File);

}  // namespace Share
