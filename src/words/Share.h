// Share: word files, as every screen uses them: the shared file WordFile
// of 162-byte records and the shared record WordR. Each screen opens the
// file, does its work and closes it again. A failed operation has no effect
// and says so through its result, and Save_Fault tells the screen in words
// why a write failed. A read-only word file is never changed, and a write
// never leaves a record half written, whenever the program is stopped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/DEF.h"

namespace Share {

// The most records a word file may hold to be played or edited: record
// numbers are 16-bit. A larger file is refused, never read through.
constexpr int32_t Max_Words = WordRec::kMaxRecords;

// Why the last write failed: a dos code, or one of these.
enum : int {
  kTooLarge = 1000,  // a file above Max_Words records
  kFull = 1001,      // appending would go past Max_Words
};

// Opens an existing word file for reading and writing (a read-only one
// can't be, nor one above Max_Words records).
bool Open_Word_File(std::string_view Name);
// Creates an empty word file where there is none: an existing file, link
// or dangling link of that name is never replaced.
bool Create_Word_File(std::string_view Name);
void Close_Word_File();
// Whole records in the open word file (a trailing partial one doesn't
// count); 0 when none is open.
int32_t Word_Count();
// Record k (from 0) into WordR; a failed read leaves WordR as it was.
bool Read_Word(int32_t K);
// WordR to record k; k = Word_Count appends. The record is on the disk
// when this returns true, changed in place and safe against a kill at any
// moment; when it returns false the file is as it was and Save_Fault()
// says why.
bool Write_Word(int32_t K);
// Records K, K + 1, ... from Records in one write, kill-safe as a whole:
// after a kill the file holds all of them or none. For tools that write many
// records; each is stored as Write_Word stores it.
bool Write_Words(int32_t K, const std::vector<WordRec>& Records);
// Cuts the open word file to its first Count records (for tools that
// rewrite a whole file).
bool Cut_Words(int32_t Count);
// Deletes the word file; a read-only one is left alone.
bool Delete_Word_File(std::string_view Name);
// The whole records the named word file holds, by its size alone (0 for a
// missing one); never opened or read, so any size will do.
int64_t Records_In(std::string_view Name);
// True when the named word file holds more than Max_Words records.
bool Too_Large(std::string_view Name);

// The code of the last failed write (or failed open or create before it),
// 0 after a write that succeeded.
int Save_Fault();
// A line a player understands for a failed save, such as "Could not save:
// the disk is full."; "" for 0.
const char* Save_Fault_Text(int Code);

// The score card of a word file ("BASIC.WRD" -> "BASIC.SCO"; "" for
// ADVCD.WRD and names the game doesn't know).
const char* Score_Card_Of(std::string_view Word_File);

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace Share
