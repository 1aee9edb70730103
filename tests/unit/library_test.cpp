// The resource library container: finding entries by name through the kit
// on real library files (the upper-cased key, the zero byte compared, the
// first duplicate, empty and truncated libraries, the result codes), reading
// an entry's data, and the writer's header layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/byte_source.h"
#include "resources/library.h"
#include "resources/writers.h"
#include "support/expected_bytes.h"
#include "support/headless_pc.h"
#include "support/run_program.h"

namespace {

using resources::LibraryEntry;

std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The readers are fed libraries from the test support's own writer.
std::vector<uint8_t> library_of(const std::vector<LibraryEntry>& entries) {
  std::vector<expected::Entry> plain;
  for (const LibraryEntry& e : entries) plain.push_back({e.name, e.type, e.width, e.data});
  return expected::library(plain);
}

// A HeadlessPc with library files written into a scratch folder.
class Library : public HeadlessPc {
 protected:
  int16_t open(const std::vector<uint8_t>& library) {
    std::string name = "LIB" + std::to_string(files_++) + ".FGI";
    dir_.write(name, std::string(library.begin(), library.end()));
    path_ = (dir_ / name).string();
    return fgi_open(PText(std::string_view(path_)));
  }
  int16_t open(const std::vector<LibraryEntry>& entries) { return open(library_of(entries)); }

  std::string read(int16_t handle, uint16_t count) {
    std::string out(count, '\0');
    EXPECT_EQ(fgi_readnext(reinterpret_cast<uint8_t*>(out.data()), count, handle), 0);
    return out;
  }

  TempDir dir_;
  std::string path_;
  int files_ = 0;
};

const std::vector<LibraryEntry>& sample_entries() {
  static const std::vector<LibraryEntry> entries = {
      {"MAIN.PCX", 1, 0, bytes("main!")}, {"Lower.pcx", 1, 0, bytes("low")},    {"EMPTY.SPR", 2, 0, {}},
      {"NEXT.SPR", 2, 0, bytes("nx")},    {"DUP.FGF", 0, 0, bytes("first")},    {"DUP.FGF", 0, 0, bytes("second")},
      {"ODD.BIN", 5, 0, bytes("five")},   {"ABCDEFGHIJKLM", 0, 0, bytes("13")},
  };
  return entries;
}

struct LookupCase {
  std::string name;  // as handed to the kit, zero byte and what follows included
  int32_t size;      // fgi_filesize's result
  std::string data;  // what the file stands at after a match
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  std::string shown;
  for (char ch : c.name) shown += ch ? std::string(1, ch) : std::string("\\0");
  *os << '"' << shown << "\" -> " << c.size;
}

class Lookup : public Library, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, FindsTheEntryAndStandsAtItsData) {
  const LookupCase& c = GetParam();
  int16_t handle = open(sample_entries());
  ASSERT_NE(handle, 0);
  PString<40> name(std::string_view(c.name));
  EXPECT_EQ(fgi_filesize(name, handle), c.size);
  if (c.size > 0) {
    EXPECT_EQ(read(handle, static_cast<uint16_t>(c.data.size())), c.data);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, Lookup,
    ::testing::Values(LookupCase{"MAIN.PCX", 5, "main!"}, LookupCase{"main.pcx", 5, "main!"},  // the key is upper-cased
                      LookupCase{std::string("MAIN.PCX\0junk", 13), 5, "main!"},
                      LookupCase{"Lower.pcx", -2, ""},  // stored lower-case: found by no name
                      LookupCase{"LOWER.PCX", -2, ""}, LookupCase{"MAIN.PC", -2, ""},  // the zero byte is compared too
                      LookupCase{"MAIN.PCX2", -2, ""}, LookupCase{"DUP.FGF", 5, "first"},  // the first of two wins
                      LookupCase{"EMPTY.SPR", 0, ""}, LookupCase{"NEXT.SPR", 2, "nx"},  // right behind the empty entry
                      LookupCase{"ODD.BIN", 4, "five"}, LookupCase{"ABCDEFGHIJKLM", 2, "13"},
                      LookupCase{"ABCDEFGHIJKLMN", -2, ""}, LookupCase{"", -2, ""}));

TEST_F(Library, ALengthZeroEntryIsFollowedAtOnceByTheNext) {
  int16_t handle = open(sample_entries());
  EXPECT_EQ(fgi_filesize("EMPTY.SPR", handle), 0);
  // Nothing to skip: the next header is where the file stands.
  std::string header = read(handle, 9);
  EXPECT_EQ(header, std::string("NEXT.SPR\0", 9));
}

TEST_F(Library, ANameOfFourteenCharactersMatchesNoEntryEvenWithoutAZeroInTheHeader) {
  // All 14 name bytes set and a type byte of 0: a key of 14 characters and
  // its zero byte would match them if the comparison ran on into the type.
  std::vector<uint8_t> library(128, 0);
  std::memcpy(library.data(), "ABCDEFGHIJKLMN", 14);
  library[16] = 2;
  library.push_back('x');
  library.push_back('y');
  int16_t handle = open(library);
  EXPECT_EQ(fgi_filesize("ABCDEFGHIJKLMN", handle), -2);
}

TEST_F(Library, AnEmptyLibraryHoldsNoEntries) {
  int16_t handle = open(std::vector<uint8_t>{});
  ASSERT_NE(handle, 0);
  EXPECT_EQ(fgi_filesize("MAIN.PCX", handle), -2);
  EXPECT_EQ(fgi_display("MAIN.PCX", 0, handle), -2);
}

TEST_F(Library, ATruncatedLibraryEndsTheSearchAsNotFound) {
  std::vector<uint8_t> whole = library_of({{"FIRST.BIN", 0, 0, bytes("1111")}, {"LAST.BIN", 0, 0, bytes("22222222")}});
  // The last entry's data cut short: its length runs past the end.
  std::vector<uint8_t> cut_data(whole.begin(), whole.end() - 3);
  int16_t handle = open(cut_data);
  EXPECT_EQ(fgi_filesize("FIRST.BIN", handle), 4);
  EXPECT_EQ(fgi_filesize("LAST.BIN", handle), -2);
  EXPECT_EQ(fgi_display("LAST.BIN", 0, handle), -2);
  // The second header cut short.
  std::vector<uint8_t> cut_header(whole.begin(), whole.begin() + 128 + 4 + 100);
  handle = open(cut_header);
  EXPECT_EQ(fgi_filesize("FIRST.BIN", handle), 4);
  EXPECT_EQ(fgi_filesize("LAST.BIN", handle), -2);
  // A length that lies: far past the end of the file, and past 2^31.
  std::vector<uint8_t> lying = whole;
  lying[16 + 3] = 0xFF;
  handle = open(lying);
  EXPECT_EQ(fgi_filesize("FIRST.BIN", handle), -2);
  EXPECT_EQ(fgi_filesize("LAST.BIN", handle), -2);
}

TEST_F(Library, HandlesThatWereNotOpenedGiveTheirCodes) {
  EXPECT_EQ(fgi_open("NOSUCH.FGI"), 0);
  uint8_t buffer[4];
  for (int16_t handle : {0, -1, 3, 17}) {
    EXPECT_EQ(fgi_filesize("MAIN.PCX", handle), -1);
    EXPECT_EQ(fgi_display("MAIN.PCX", 0, handle), -1);
    EXPECT_EQ(fgi_readnext(buffer, 4, handle), -1);
    EXPECT_EQ(fgi_close(handle), 0);
  }
}

TEST_F(Library, TheHandleStaysOpenAfterFailuresUntilClosed) {
  int16_t handle = open(sample_entries());
  EXPECT_EQ(fgi_filesize("NOSUCH", handle), -2);
  EXPECT_EQ(fgi_display("ODD.BIN", 0, handle), -3);
  EXPECT_EQ(fgi_filesize("MAIN.PCX", handle), 5);
  EXPECT_EQ(fgi_close(handle), 0);
  EXPECT_EQ(fgi_filesize("MAIN.PCX", handle), -1);
  // The freed handle is given out again.
  EXPECT_EQ(open(sample_entries()), handle);
}

TEST_F(Library, ReadNextReadsFromWhereTheFileStandsAndReportsAShortRead) {
  int16_t handle = open(sample_entries());
  ASSERT_EQ(fgi_filesize("ABCDEFGHIJKLM", handle), 2);  // the last entry
  uint8_t buffer[8];
  std::memset(buffer, '.', sizeof buffer);
  EXPECT_EQ(fgi_readnext(buffer, 8, handle), -2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "13......");
  EXPECT_EQ(fgi_readnext(buffer, 0, handle), 0);
  // Not limited to the entry: it follows the file on into the next one.
  ASSERT_EQ(fgi_filesize("MAIN.PCX", handle), 5);
  std::string run_on = read(handle, 5 + 9);
  EXPECT_EQ(run_on, std::string("main!Lower.pcx", 14));
}

TEST_F(Library, FontsLoadInTheGamesCallingOrder) {
  std::vector<uint8_t> font(3000);
  for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 7);
  int16_t handle = open(std::vector<LibraryEntry>{{"BLOCK05.FGF", 0, 0, bytes("x")}, {"CLASIC08.FGF", 0, 0, font}});
  int32_t size = fgi_filesize("CLASIC08.FGF", handle);
  ASSERT_EQ(size, 3000);
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  EXPECT_EQ(fgi_readnext(buffer.data(), static_cast<uint16_t>(size), handle), 0);
  EXPECT_EQ(buffer, font);
  EXPECT_EQ(fgi_close(handle), 0);
}

// A memory library that counts what a lookup reads.
class CountingSource : public resources::MemorySource {
 public:
  using MemorySource::MemorySource;
  size_t read(uint8_t* buffer, size_t count) override {
    bytes_read += count;
    ++reads;
    return MemorySource::read(buffer, count);
  }
  bool seek(int64_t position) override {
    ++seeks;
    return MemorySource::seek(position);
  }
  size_t bytes_read = 0;
  int reads = 0, seeks = 0;
};

TEST(LibraryLookup, ReadsOnlyHeadersAndSkipsEachEntryWithOneSeek) {
  std::vector<LibraryEntry> entries;
  for (int i = 0; i < 40; ++i) entries.push_back({"E" + std::to_string(i), 0, 0, std::vector<uint8_t>(1000, 1)});
  std::vector<uint8_t> library = library_of(entries);
  CountingSource source(library.data(), library.size());
  resources::FoundEntry found;
  ASSERT_EQ(resources::find_entry(source, static_cast<int64_t>(library.size()), "e39", found), resources::kEntryFound);
  EXPECT_EQ(source.reads, 40);
  EXPECT_EQ(source.bytes_read, 40u * 128u);
  EXPECT_EQ(source.seeks, 1 + 39);  // to the start, then one past each entry
  EXPECT_EQ(found.span.start, 40 * 128 + 39 * 1000);
  EXPECT_EQ(found.span.length, 1000);
  EXPECT_EQ(source.position(), found.span.start);
}

TEST(LibraryLookup, ASourceThatCantBeSetToItsStartGivesMinusOne) {
  class Unseekable : public resources::MemorySource {
   public:
    using MemorySource::MemorySource;
    bool seek(int64_t) override { return false; }
  };
  std::vector<uint8_t> library = library_of({{"A", 0, 0, bytes("a")}});
  Unseekable source(library.data(), library.size());
  resources::FoundEntry found;
  EXPECT_EQ(resources::find_entry(source, static_cast<int64_t>(library.size()), "A", found),
            resources::kLibrarySeekFailed);
}

TEST(LibraryWriter, WritesWhatTheIndependentWriterWrites) {
  EXPECT_EQ(resources::write_library(sample_entries()), library_of(sample_entries()));
}

TEST(LibraryWriter, WritesEachHeaderAndItsDataBackToBack) {
  std::vector<uint8_t> library =
      resources::write_library({{"HELP.SPR", 2, 0x1234, bytes("abc")}, {"ANAMEMUCHTOOLONG.PCX", 1, 0, bytes("d")}});
  ASSERT_EQ(library.size(), 128u + 3 + 128 + 1);
  std::vector<uint8_t> header(library.begin(), library.begin() + 128);
  std::vector<uint8_t> expected(128, 0);
  std::memcpy(expected.data(), "HELP.SPR", 8);
  expected[14] = 2;
  expected[16] = 3;
  expected[20] = 0x34;
  expected[21] = 0x12;
  EXPECT_EQ(header, expected);
  EXPECT_EQ(std::string(library.begin() + 128, library.begin() + 131), "abc");
  // A name is cut to 13 characters and always ends with its zero byte.
  EXPECT_EQ(std::string(library.begin() + 131, library.begin() + 131 + 14), std::string("ANAMEMUCHTOOL\0", 14));
  resources::MemorySource source(library.data(), library.size());
  resources::FoundEntry found;
  ASSERT_EQ(resources::find_entry(source, static_cast<int64_t>(library.size()), "help.spr", found), 0);
  EXPECT_EQ(found.type, 2);
  EXPECT_EQ(found.width, 0x1234);
}

}  // namespace
