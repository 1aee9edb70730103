// The DOS services: record files, the read-only attribute, deletion, the
// command line, the time of day and the generator.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "dos/clock.h"
#include "dos/files.h"
#include "support/run_program.h"

namespace {

TEST(RecordFile, CountsWholeRecordsOnlyAndReadsThemBack) {
  TempDir dir;
  std::string name = (dir / "R.DAT").string();
  dos::RecordFile f(4);
  ASSERT_EQ(f.create(name), dos::kOk);
  EXPECT_EQ(f.write("abcd"), dos::kOk);
  EXPECT_EQ(f.write("efgh"), dos::kOk);
  EXPECT_EQ(f.records(), 2);
  f.close();
  // A trailing partial record is neither counted nor read.
  std::ofstream(name, std::ios::app) << "xy";
  ASSERT_EQ(f.open(name), dos::kOk);
  EXPECT_EQ(f.records(), 2);
  char rec[5] = {};
  ASSERT_EQ(f.seek(1), dos::kOk);
  EXPECT_EQ(f.read(rec), dos::kOk);
  EXPECT_STREQ(rec, "efgh");
  EXPECT_EQ(f.read(rec), dos::kDiskReadError);
  // Rewriting record 0 in place.
  ASSERT_EQ(f.seek(0), dos::kOk);
  EXPECT_EQ(f.write("ABCD"), dos::kOk);
  f.close();
  EXPECT_EQ(dir.read("R.DAT"), "ABCDefghxy");
}

TEST(RecordFile, AWriteIsInTheFileBeforeTheCallReturns) {
  TempDir dir;
  std::string name = (dir / "W.DAT").string();
  dos::RecordFile f(3);
  ASSERT_EQ(f.create(name), dos::kOk);
  ASSERT_EQ(f.write("xyz"), dos::kOk);
  // Still open: another reader sees the bytes already.
  EXPECT_EQ(dir.read("W.DAT"), "xyz");
}

TEST(RecordFile, MissingFilesAndClosedFilesGiveCodes) {
  TempDir dir;
  dos::RecordFile f(4);
  EXPECT_EQ(f.open((dir / "NONE.DAT").string()), dos::kFileNotFound);
  EXPECT_EQ(f.records(), -1);
  EXPECT_EQ(f.write("abcd"), dos::kFileNotOpen);
  char rec[4];
  EXPECT_EQ(f.read(rec), dos::kFileNotOpen);
  EXPECT_EQ(f.open(""), dos::kFileNotFound);
}

TEST(ReadOnly, TheOwnerWriteBitDecidesEvenForRoot) {
  TempDir dir;
  dir.write("RO.WRD", "data");
  std::string name = (dir / "RO.WRD").string();
  EXPECT_FALSE(dos::read_only(name));
  EXPECT_TRUE(dos::can_open_read_write(name));
  ASSERT_EQ(dos::set_read_only(name, true), dos::kOk);
  EXPECT_TRUE(dos::read_only(name));
  EXPECT_FALSE(dos::can_open_read_write(name));
  dos::File f;
  EXPECT_EQ(f.open(name, dos::Access::ReadOnly), dos::kOk);
  dos::File g;
  EXPECT_EQ(g.create(name), dos::kAccessDenied);
  EXPECT_EQ(dir.read("RO.WRD"), "data");
  EXPECT_FALSE(dos::read_only((dir / "MISSING").string()));
}

TEST(Files, EraseAndAtomicReplace) {
  TempDir dir;
  dir.write("A.SCO", "old");
  std::string name = (dir / "A.SCO").string();
  EXPECT_EQ(dos::replace_atomically(name, "newer", 5), dos::kOk);
  EXPECT_EQ(dir.read("A.SCO"), "newer");
  EXPECT_FALSE(std::filesystem::exists(dir / "A.SCO.new"));
  EXPECT_EQ(dos::erase(name), dos::kOk);
  EXPECT_FALSE(std::filesystem::exists(dir / "A.SCO"));
  EXPECT_EQ(dos::erase(name), dos::kFileNotFound);
}

int64_t g_fixed_time = 0;

TEST(Clock, TimeOfDayComesFromTheInstalledSource) {
  g_fixed_time = ((13 * 60 + 45) * 60 + 7) * 100 + 42;
  dos::set_time_source([] { return g_fixed_time; });
  dos::TimeOfDay t = dos::get_time();
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.hundredths, 42);
  // The same time of day seeds the same draws.
  dos::randomize();
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(dos::random(50));
  dos::randomize();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(dos::random(50), first[static_cast<size_t>(i)]);
  dos::set_time_source(nullptr);
}

TEST(Random, UniformOverZeroToNMinusOne) {
  dos::set_rand_seed(12345);
  std::vector<int> counts(6);
  for (int i = 0; i < 60000; ++i) {
    int v = dos::random(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++counts[static_cast<size_t>(v)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
  EXPECT_EQ(dos::random(0), 0);
  EXPECT_EQ(dos::random(-3), 0);
  EXPECT_EQ(dos::random(1), 0);
}

}  // namespace
