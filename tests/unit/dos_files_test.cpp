// The DOS services: record files written in place behind their journal
// (kills, planted side files, links, a full disk), names found without
// regard to case, the folder lock, the read-only attribute, deletion, the
// time of day and the generator.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "dos/clock.h"
#include "dos/files.h"
#include "dos/small_file.h"
#include "support/run_program.h"

namespace {

// The journal a killed write leaves, made here from its layout rather than
// by the code under test: the magic; a device field (not compared); the
// file's inode and birth time in ns; the offset and count; the bytes; an
// FNV-1a checksum over all of it.
// `birth_shift_ns` moves the birth time the journal names: a journal of an
// earlier file that had the same inode.
std::string journal_for(const std::filesystem::path& file, uint64_t offset, const std::string& bytes,
                        uint64_t device = 0, int64_t birth_shift_ns = 0) {
  struct statx sx {};
  statx(AT_FDCWD, file.c_str(), 0, STATX_INO | STATX_BTIME, &sx);
  std::string j = "ZANTORJ1";
  auto put = [&j](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) j += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(device, 8);
  put(sx.stx_ino, 8);
  put((sx.stx_mask & STATX_BTIME)
          ? static_cast<uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec + birth_shift_ns
          : 0,
      8);
  put(offset, 8);
  put(bytes.size(), 4);
  j += bytes;
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : j) {
    h ^= c;
    h *= 1099511628211ull;
  }
  put(h, 8);
  return j;
}

// A file at `name` as a journal of ours is: the running user's, mode 0600.
void plant_ours(const TempDir& dir, const std::string& name, const std::string& bytes) {
  dir.write(name, bytes);
  chmod((dir / name).c_str(), 0600);
}

TEST(RecordFile, ReadsWholeRecordsAndWritesInPlaceOrAppends) {
  TempDir dir;
  dir.write("R.DAT", "abcdefgh");
  std::string name = (dir / "R.DAT").string();
  dos::RecordFile f(4);
  ASSERT_EQ(f.open(name), dos::kOk);
  EXPECT_EQ(f.write(4, "EFGH", 4), dos::kOk);             // in place
  EXPECT_EQ(f.write(8, "ijkl", 4), dos::kOk);             // appended
  EXPECT_EQ(f.write(2, "CD", 2), dos::kOk);               // any bytes of a record
  EXPECT_EQ(f.write(13, "zz", 2), dos::kDiskWriteError);  // no gap is made
  // Still open: another reader sees the bytes already.
  EXPECT_EQ(dir.read("R.DAT"), "abCDEFGHijkl");
  f.close();
  // A trailing partial record is neither counted nor read.
  std::ofstream(name, std::ios::app) << "xy";
  ASSERT_EQ(f.open(name), dos::kOk);
  EXPECT_EQ(f.records(), 3);
  char rec[5] = {};
  EXPECT_EQ(f.read(1, rec), dos::kOk);
  EXPECT_STREQ(rec, "EFGH");
  EXPECT_EQ(f.read(3, rec), dos::kDiskReadError);
  EXPECT_EQ(f.read(-1, rec), dos::kDiskReadError);
  // Nothing beside the file is left behind.
  f.close();
  EXPECT_FALSE(std::filesystem::exists(dir / "R.DAT.jnl"));
}

TEST(RecordFile, MissingClosedAndExistingFilesGiveCodes) {
  TempDir dir;
  dos::RecordFile f(4);
  EXPECT_EQ(f.open((dir / "NONE.DAT").string()), dos::kFileNotFound);
  EXPECT_EQ(f.records(), -1);
  EXPECT_EQ(f.write(0, "abcd", 4), dos::kFileNotOpen);
  char rec[4];
  EXPECT_EQ(f.read(0, rec), dos::kFileNotOpen);
  EXPECT_EQ(f.open(""), dos::kFileNotFound);
  // create() makes only new files: never over a file or through a link.
  dir.write("OLD.DAT", "keep");
  std::filesystem::create_symlink(dir / "ELSEWHERE", dir / "LINK.DAT");
  EXPECT_EQ(f.create((dir / "OLD.DAT").string()), dos::kAccessDenied);
  EXPECT_EQ(f.create((dir / "LINK.DAT").string()), dos::kAccessDenied);
  EXPECT_EQ(dir.read("OLD.DAT"), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir / "ELSEWHERE"));
  ASSERT_EQ(f.create((dir / "NEW.DAT").string()), dos::kOk);
  EXPECT_EQ(f.records(), 0);
  EXPECT_EQ(f.write(0, "abcd", 4), dos::kOk);
  EXPECT_EQ(dir.read("NEW.DAT"), "abcd");
}

TEST(RecordFile, AWriteKeepsTheFilesLinksOwnerAndMode) {
  TempDir dir;
  dir.write("TARGET.DAT", "aaaabbbb");
  std::filesystem::create_symlink(dir / "TARGET.DAT", dir / "SYM.DAT");
  std::filesystem::create_hard_link(dir / "TARGET.DAT", dir / "HARD.DAT");
  ASSERT_EQ(chmod((dir / "TARGET.DAT").c_str(), 0600), 0);
  ASSERT_EQ(chown((dir / "TARGET.DAT").c_str(), 65534, 65534), 0);
  struct stat before {};
  stat((dir / "TARGET.DAT").c_str(), &before);
  for (const char* name : {"SYM.DAT", "HARD.DAT", "TARGET.DAT"}) {
    dos::RecordFile f(4);
    ASSERT_EQ(f.open((dir / name).string()), dos::kOk) << name;
    ASSERT_EQ(f.write(4, name, 4), dos::kOk) << name;
  }
  EXPECT_EQ(dir.read("TARGET.DAT"), "aaaaTARG");
  EXPECT_EQ(dir.read("HARD.DAT"), "aaaaTARG");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "SYM.DAT"));
  struct stat after {};
  stat((dir / "TARGET.DAT").c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st_uid, 65534u);
}

// What open() does with the file it finds at the journal's name, as a
// killed write, a power cut, a stranger or a curious user may have left it.
// Records of 4 bytes; the file holds at most 4 of them.
TEST(RecordFile, OpenFinishesAWholeJournalOfOursAndLeavesEverythingElseUnapplied) {
  enum Left { Removed, Stays };
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> plant;
    std::string file_after;
    Left journal;
  };
  const std::string before = "11112222";
  auto ours = [](uint64_t offset, std::string bytes) {
    return [offset, bytes](const TempDir& d) { plant_ours(d, "C.DAT.jnl", journal_for(d / "C.DAT", offset, bytes)); };
  };
  const Case cases[] = {
      {"AWholeJournalIsApplied", ours(4, "3333"), "11113333", Removed},
      {"AnAppendIsApplied", ours(8, "4444"), "111122224444", Removed},
      {"AnAppendUpToTheMostRecordsIsApplied", ours(8, "44445555"), "1111222244445555", Removed},
      {"AJournalUnderAnotherDeviceNumberIsApplied",
       [](const TempDir& d) { plant_ours(d, "C.DAT.jnl", journal_for(d / "C.DAT", 4, "3333", 0x0000000800000011)); },
       "11113333", Removed},
      {"AJournalWithATailBehindItsRecordIsApplied",
       [](const TempDir& d) {
         plant_ours(d, "C.DAT.jnl", journal_for(d / "C.DAT", 4, "3333") + std::string(300, 'z'));
       },
       "11113333", Removed},
      {"ATornJournalIsDropped",
       [](const TempDir& d) {
         std::string j = journal_for(d / "C.DAT", 4, "3333");
         plant_ours(d, "C.DAT.jnl", j.substr(0, j.size() - 3));
       },
       before, Removed},
      {"ABadChecksumIsDropped",
       [](const TempDir& d) {
         std::string j = journal_for(d / "C.DAT", 4, "3333");
         j[46] = 'X';  // a byte of the data
         plant_ours(d, "C.DAT.jnl", j);
       },
       before, Removed},
      {"AJournalMarkedDoneIsDropped",
       [](const TempDir& d) {
         std::string j = journal_for(d / "C.DAT", 4, "3333");
         j.replace(0, 8, std::string(8, '\0'));
         plant_ours(d, "C.DAT.jnl", j);
       },
       before, Removed},
      {"AJournalWhoseDataNeverReachedTheDiskIsDropped",
       [](const TempDir& d) { plant_ours(d, "C.DAT.jnl", std::string(214, '\0')); }, before, Removed},
      {"AnEmptyJournalOfOursIsDropped", [](const TempDir& d) { plant_ours(d, "C.DAT.jnl", ""); }, before, Removed},
      {"AJournalOffARecordsEdgeIsDropped", ours(2, "3333"), before, Removed},
      {"AJournalOfNoWholeRecordIsDropped", ours(8, std::string(1000001, '4')), before, Removed},
      {"AJournalPastTheEndIsDropped", ours(12, "4444"), before, Removed},
      {"AJournalPastTheMostRecordsIsDropped", ours(8, "444455556666"), before, Removed},
      {"AJournalOfAnotherFileIsDropped",
       [](const TempDir& d) {
         d.write("OTHER", "x");
         plant_ours(d, "C.DAT.jnl", journal_for(d / "OTHER", 4, "3333"));
       },
       before, Removed},
      // The same inode under another birth time: the file it was written
      // for was erased and this one made in its place. The identity is
      // chosen, not raced for with a real erase.
      {"AJournalOfAnEarlierFileOfTheSameInodeIsDropped",
       [](const TempDir& d) { plant_ours(d, "C.DAT.jnl", journal_for(d / "C.DAT", 4, "3333", 0, -1)); }, before,
       Removed},
      {"AJournalOfAnEarlierFileBornASecondBeforeIsDropped",
       [](const TempDir& d) { plant_ours(d, "C.DAT.jnl", journal_for(d / "C.DAT", 4, "3333", 0, -1000000000)); },
       before, Removed},
      {"AFileThatIsNotAJournalStays", [](const TempDir& d) { d.write("C.DAT.jnl", "my own notes"); }, before, Stays},
      {"AWholeJournalOfAnotherModeStays",
       [](const TempDir& d) {
         d.write("C.DAT.jnl", journal_for(d / "C.DAT", 4, "3333"));
         chmod((d / "C.DAT.jnl").c_str(), 0644);
       },
       before, Stays},
      {"AWholeJournalOfAnotherUserStays",
       [ours](const TempDir& d) {
         ours(4, "3333")(d);
         ASSERT_EQ(chown((d / "C.DAT.jnl").c_str(), 65534, 65534), 0) << "the tests run as root";
       },
       before, Stays},
      {"AWholeJournalBehindAHardLinkStays",
       [ours](const TempDir& d) {
         ours(4, "3333")(d);
         std::filesystem::create_hard_link(d / "C.DAT.jnl", d / "KEPT");
       },
       before, Stays},
      {"AWholeJournalBehindASymlinkStays",
       [](const TempDir& d) {
         plant_ours(d, "KEPT", journal_for(d / "C.DAT", 4, "3333"));
         std::filesystem::create_symlink(d / "KEPT", d / "C.DAT.jnl");
       },
       before, Stays},
      {"AFifoAtTheJournalsNameStays", [](const TempDir& d) { mkfifo((d / "C.DAT.jnl").c_str(), 0600); }, before, Stays},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("C.DAT", before);
    c.plant(dir);
    // (A FIFO is not read here: that would wait for a writer.)
    auto planted = [&dir] {
      bool plain = std::filesystem::symlink_status(dir / "C.DAT.jnl").type() != std::filesystem::file_type::fifo;
      return plain ? dir.read("C.DAT.jnl") : std::string("fifo");
    };
    const std::string planted_before = planted();
    dos::RecordFile f(4, 4);
    ASSERT_EQ(f.open((dir / "C.DAT").string()), dos::kOk) << c.what;
    EXPECT_EQ(dir.read("C.DAT"), c.file_after) << c.what;
    // Ours is gone, or kept as done: the next open applies nothing.
    if (c.journal == Stays) {
      EXPECT_EQ(planted(), planted_before) << c.what;
    } else {
      dos::RecordFile again(4, 4);
      dir.write("C.DAT", before);
      ASSERT_EQ(again.open((dir / "C.DAT").string(), dos::Access::ReadOnly), dos::kOk) << c.what;
      char first[4];
      ASSERT_EQ(again.read(1, first), dos::kOk) << c.what;
      EXPECT_EQ(std::string(first, 4), "2222") << c.what;
      dir.write("C.DAT", c.file_after);
    }
    // A write then goes on: with a journal of its own where the name is
    // free again, in place where it is not ours.
    EXPECT_EQ(f.write(0, "5555", 4), dos::kOk) << c.what;
    EXPECT_EQ(dir.read("C.DAT").substr(0, 4), "5555") << c.what;
    EXPECT_EQ(std::filesystem::exists(dir / "C.DAT.jnl.new"), false) << c.what;
    if (c.journal == Stays) {
      EXPECT_EQ(planted(), planted_before) << c.what;
    } else {
      struct stat st {};
      ASSERT_EQ(lstat((dir / "C.DAT.jnl").c_str(), &st), 0) << c.what << ": the write kept no journal";
      EXPECT_EQ(st.st_mode & 07777, 0600u) << c.what;
    }
    f.close();
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir / "C.DAT.jnl")), c.journal == Stays)
        << c.what;
  }
}

// A tool that only reads sees a whole journal a killed write left as if
// it were applied, and leaves the disk as it is; one that is not ours, or
// not whole, it does not see.
TEST(RecordFile, ReadingOnlySeesAWholeJournalAsApplied) {
  struct Case {
    const char* what;
    uint64_t offset;
    std::string bytes;
    mode_t mode;
    std::string seen;
  };
  const Case cases[] = {
      {"AnOverwrite", 4, "3333", 0600, "11113333"},
      {"AnAppend", 8, "44445555", 0600, "1111222244445555"},
      {"NotOurs", 4, "3333", 0644, "11112222"},
      {"OffARecordsEdge", 2, "3333", 0600, "11112222"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("C.DAT", "11112222");
    std::string j = journal_for(dir / "C.DAT", c.offset, c.bytes);
    dir.write("C.DAT.jnl", j);
    chmod((dir / "C.DAT.jnl").c_str(), c.mode);
    dos::RecordFile f(4);
    ASSERT_EQ(f.open((dir / "C.DAT").string(), dos::Access::ReadOnly), dos::kOk) << c.what;
    std::string seen;
    for (int32_t r = 0; r < f.records(); ++r) {
      char record[4];
      ASSERT_EQ(f.read(r, record), dos::kOk) << c.what;
      seen.append(record, 4);
    }
    EXPECT_EQ(seen, c.seen) << c.what;
    f.close();
    EXPECT_EQ(dir.read("C.DAT"), "11112222") << c.what;
    EXPECT_EQ(dir.read("C.DAT.jnl"), j) << c.what;
  }
}

// A writer killed with SIGKILL at random moments while it overwrites and
// appends records that cross pages: every record left is whole (one of the
// values written to it), and every write that returned is kept.
TEST(RecordFile, AKilledWriterLeavesOnlyWholeRecords) {
  // Records of many pages, in memory where a flush costs nothing, so that
  // most kills land in the middle of copying one: a plain write tears there.
  constexpr size_t kRecord = 64 * 1024 + 100;
  auto value = [](int record, int round) {
    return std::string(kRecord, static_cast<char>('A' + (record * 7 + round) % 26));
  };
  TempDir dir(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path());
  std::mt19937 random(11);
  int kept_writes = 0;
  for (int round = 0; round < 40; ++round) {
    dir.write("K.DAT", "");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      dos::RecordFile f(kRecord);
      if (f.open((dir / "K.DAT").string()) != dos::kOk) _exit(2);
      for (int round = 0;; ++round) {
        for (int r = 0; r < 12; ++r) {
          std::string v = value(r, round);
          if (f.write(static_cast<int64_t>(r) * kRecord, v.data(), v.size()) != dos::kOk) _exit(3);
          // Says which write has returned: round and record.
          int done[2] = {round, r};
          if (write(fds[1], done, sizeof done) != sizeof done) _exit(4);
        }
      }
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The last write that had returned, as the child said.
    int last[2] = {-1, -1}, done[2];
    while (read(fds[0], done, sizeof done) == sizeof done) std::memcpy(last, done, sizeof last);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;

    dos::RecordFile f(kRecord);
    ASSERT_EQ(f.open((dir / "K.DAT").string()), dos::kOk);
    std::string bytes = dir.read("K.DAT");
    ASSERT_EQ(bytes.size() % kRecord, 0u) << "kill " << round;
    for (size_t r = 0; r * kRecord < bytes.size(); ++r) {
      std::string rec = bytes.substr(r * kRecord, kRecord);
      ASSERT_EQ(rec, std::string(kRecord, rec[0])) << "kill " << round << ": record " << r << " torn";
    }
    if (last[0] >= 0) {
      ++kept_writes;
      auto r = static_cast<size_t>(last[1]);
      ASSERT_GE(bytes.size(), (r + 1) * kRecord) << "kill " << round;
      std::string rec = bytes.substr(r * kRecord, kRecord);
      // The next write went to another record: this one holds what returned.
      EXPECT_EQ(rec, value(last[1], last[0])) << "kill " << round;
    }
  }
  EXPECT_GE(kept_writes, 20);
}

TEST(RecordFile, AFullDiskFailsTheWriteAndLeavesTheFileAsItWas) {
  TempDir dir;
  std::filesystem::path small = dir / "small";
  std::filesystem::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    std::filesystem::path at;
    ~Unmount() { umount(at.c_str()); }
  } unmount{small};
  const std::string before(20000, 'r');
  std::ofstream(small / "F.DAT", std::ios::binary) << before;
  // Fill what is left.
  {
    std::ofstream filler(small / "FILLER", std::ios::binary);
    std::string chunk(1024, 'f');
    for (int i = 0; i < 200; ++i) filler << chunk;
  }
  dos::RecordFile f(100);
  ASSERT_EQ(f.open((small / "F.DAT").string()), dos::kOk);
  std::string big(60000, 'n');
  EXPECT_EQ(f.write(20000, big.data(), big.size()), dos::kDiskFull);
  EXPECT_EQ(f.write(19900, big.data(), 4096), dos::kDiskFull);  // in place and past the end
  f.close();
  std::ifstream in(small / "F.DAT", std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);
  // A write that needs no new room is still made.
  ASSERT_EQ(f.open((small / "F.DAT").string()), dos::kOk);
  EXPECT_EQ(f.write(0, "OVER", 4), dos::kOk);
}

TEST(FindName, LooksUpNamesWithoutRegardToCasePreferringTheExactOne) {
  TempDir dir;
  dir.write("basic.wrd", "lower");
  dir.write("User1.Wrd", "mixed");
  dir.write("ADVCD.WRD", "upper");
  dir.write("advcd.wrd", "lower too");
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"BASIC.WRD", "basic.wrd"}, {"USER1.WRD", "User1.Wrd"}, {"ADVCD.WRD", "ADVCD.WRD"},
      {"advcd.wrd", "advcd.wrd"}, {"USER2.WRD", "USER2.WRD"},  // none: as asked
  };
  for (const Case& c : cases) EXPECT_EQ(dos::find_name((dir / c.asked).string()), (dir / c.found).string()) << c.asked;
  dos::File f;
  ASSERT_EQ(f.open((dir / "BASIC.WRD").string(), dos::Access::ReadWrite), dos::kOk);
  EXPECT_EQ(f.size(), 5);
  EXPECT_EQ(dos::erase((dir / "BASIC.WRD").string()), dos::kOk);
  EXPECT_FALSE(std::filesystem::exists(dir / "basic.wrd"));
}

// A small file is read whole up to its cap and refused past it; what is no
// regular file is refused without waiting; nothing there is "not found".
TEST(SmallFile, ReadWholeUpToTheCapAndOnlyFromARegularFile) {
  namespace fs = std::filesystem;
  TempDir dir;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    int code;
  };
  const Case cases[] = {
      {"at the cap", [](const fs::path& p) { std::ofstream(p) << std::string(64 * 1024, 'x'); }, dos::kOk},
      {"one byte past", [](const fs::path& p) { std::ofstream(p) << std::string(64 * 1024 + 1, 'x'); },
       dos::kAccessDenied},
      {"a FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, dos::kAccessDenied},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, dos::kAccessDenied},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, dos::kAccessDenied},
      {"nothing", [](const fs::path&) {}, dos::kFileNotFound},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path p = dir / ("file" + std::to_string(n++));
    c.make(p);
    std::string bytes = "left over";
    EXPECT_EQ(dos::read_small_file(p.string(), bytes), c.code) << c.what;
    EXPECT_EQ(bytes.size(), c.code == dos::kOk ? 64u * 1024 : 0u) << c.what;
  }
}

TEST(FolderLock, OneHolderAtATime) {
  TempDir dir;
  dos::FolderLock first, second;
  EXPECT_EQ(first.acquire(dir.path().string()), dos::kOk);
  EXPECT_EQ(second.acquire(dir.path().string()), dos::kLockViolation);
  first.release();
  EXPECT_EQ(second.acquire(dir.path().string()), dos::kOk);
  EXPECT_EQ(first.acquire((dir / "none").string()), dos::kFileNotFound);
  // Nothing is made in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReadOnly, TheOwnerWriteBitDecidesEvenForRoot) {
  TempDir dir;
  dir.write("RO.WRD", "data");
  std::string name = (dir / "RO.WRD").string();
  EXPECT_FALSE(dos::read_only(name));
  EXPECT_TRUE(dos::can_open_read_write(name));
  dos::RecordFile open_before(2);
  ASSERT_EQ(open_before.open(name), dos::kOk);
  ASSERT_EQ(dos::set_read_only(name, true), dos::kOk);
  EXPECT_TRUE(dos::read_only(name));
  EXPECT_FALSE(dos::can_open_read_write(name));
  // Set while the file was open: no write gets through.
  EXPECT_EQ(open_before.write(0, "xx", 2), dos::kAccessDenied);
  dos::File f;
  EXPECT_EQ(f.open(name, dos::Access::ReadOnly), dos::kOk);
  dos::File g;
  EXPECT_EQ(g.create(name), dos::kAccessDenied);
  EXPECT_EQ(dir.read("RO.WRD"), "data");
  EXPECT_FALSE(dos::read_only((dir / "MISSING").string()));
}

TEST(Files, EraseTakesAJournalOfOursWithIt) {
  TempDir dir;
  dir.write("A.SCO", "old!");
  plant_ours(dir, "A.SCO.jnl", journal_for(dir / "A.SCO", 0, "new!"));
  dir.write("B.SCO", "old!");
  dir.write("B.SCO.jnl", "not a journal");
  EXPECT_EQ(dos::erase((dir / "A.SCO").string()), dos::kOk);
  EXPECT_EQ(dos::erase((dir / "B.SCO").string()), dos::kOk);
  EXPECT_FALSE(std::filesystem::exists(dir / "A.SCO"));
  EXPECT_FALSE(std::filesystem::exists(dir / "A.SCO.jnl"));
  EXPECT_TRUE(std::filesystem::exists(dir / "B.SCO.jnl"));
  EXPECT_EQ(dos::erase((dir / "A.SCO").string()), dos::kFileNotFound);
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
