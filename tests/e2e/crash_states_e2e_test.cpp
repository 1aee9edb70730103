// Power cuts, modelled: each write path of the real game and tool is run
// once with its calls recorded (support/io_shim.cpp), and from the record
// every state a power cut could leave on the disk is built, at every call:
//
// - as ext4's ordered mode allows: a prefix of the changes to names and
//   sizes since the last commit (an fsync, or an fdatasync of a file whose
//   size or name changed, commits them all), and any of the unflushed
//   writes within a file lost or cut at a sector's edge;
// - as a weaker file system allows: any change not flushed where it must
//   be (a file's bytes and size by its own flush, a name by its folder's)
//   lost on its own, a size kept without its bytes (zeros).
//
// Each state is then checked through the program, as its next start meets
// it (the game's own record-file open), in the very files of the run (so a
// journal still names them): every watched file holds one of the states its
// path passes through, and no earlier one than a file flush had already
// made sure of; no journal is left behind. A negative control drops the
// journal's calls from a record: then some state must be caught.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iostream>
#include <set>
#include <sstream>

#include "e2e/write_paths.h"

namespace {

using namespace write_path;

// One recorded call that changes the disk.
struct Op {
  std::string call, path, to;  // path and to: below the folder
  int64_t number = -1;         // pwrite's offset, ftruncate's length
  std::string bytes;           // pwrite's bytes
};

std::string unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// The calls of a record that succeeded and change something; paths made
// relative to `folder` ("" for the folder itself).
std::vector<Op> parse(const std::vector<std::string>& lines, const std::string& folder,
                      const std::string& drop_suffix = "") {
  auto below = [&](const std::string& p) { return p == folder ? std::string() : p.substr(folder.size() + 1); };
  std::vector<Op> ops;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    long n;
    Op op;
    std::string path;
    in >> n >> op.call;
    if (op.call == "failed" || op.call == "open" || op.call == "close") continue;
    in >> path;
    op.path = below(path);
    if (op.call == "rename") {
      in >> path;
      op.to = below(path);
    } else if (op.call == "pwrite") {
      std::string hex;
      in >> op.number >> hex;
      op.bytes = unhex(hex);
    } else if (op.call == "ftruncate") {
      in >> op.number;
    }
    auto ends = [&](const std::string& s) {
      return !drop_suffix.empty() && s.size() >= drop_suffix.size() &&
             s.compare(s.size() - drop_suffix.size(), drop_suffix.size(), drop_suffix) == 0;
    };
    if (ends(op.path) || ends(op.to)) continue;
    ops.push_back(op);
  }
  return ops;
}

std::string folder_of(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash);
}

// The disk: names to inodes, inodes to bytes.
struct Disk {
  std::map<std::string, int> names;
  std::map<int, std::string> inodes;
  int next = 1;
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& [name, inode] : names) all[name] = inodes.at(inode);
    return all;
  }
};

enum class Fate { Kept, Lost, Torn, SizeOnly };

constexpr size_t kSector = 512;

// Applies the ops in order, each as its fate says.
Disk apply(Disk disk, const std::vector<Op>& ops, const std::vector<Fate>& fates) {
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    if (fates[i] == Fate::Lost) continue;
    auto named = disk.names.find(op.path);
    if (op.call == "create" || op.call == "open-create" || op.call == "create-trunc") {
      if (named == disk.names.end()) {
        disk.names[op.path] = disk.next;
        disk.inodes[disk.next++] = "";
      } else if (op.call == "create-trunc") {
        disk.inodes[named->second].clear();
      }
    } else if (op.call == "open-trunc" && named != disk.names.end()) {
      disk.inodes[named->second].clear();
    } else if (op.call == "pwrite" && named != disk.names.end()) {
      std::string& bytes = disk.inodes[named->second];
      const size_t at = static_cast<size_t>(op.number), end = at + op.bytes.size();
      if (bytes.size() < end) bytes.resize(end, '\0');
      size_t count = op.bytes.size();
      if (fates[i] == Fate::SizeOnly) count = 0;
      if (fates[i] == Fate::Torn) count = std::min(count, (at / kSector + 1) * kSector - at);
      bytes.replace(at, count, op.bytes.substr(0, count));
    } else if (op.call == "ftruncate" && named != disk.names.end()) {
      disk.inodes[named->second].resize(static_cast<size_t>(op.number), '\0');
    } else if (op.call == "unlink" && named != disk.names.end()) {
      disk.names.erase(named);
    } else if (op.call == "rename" && named != disk.names.end()) {
      int inode = named->second;
      disk.names.erase(named);
      disk.names[op.to] = inode;
    }
  }
  return disk;
}

// What each op is to a flush: the inode it touches (0: none), the folder of
// a name it changes, and whether it changes a size or a name.
struct Role {
  int inode = 0;
  bool data = false;     // bytes within the file's size
  bool size = false;     // a size (growing write, truncation, new file)
  bool name = false;     // a name in `folder`
  bool flush = false;    // fsync or fdatasync of `inode`, or of `folder`
  bool full = false;     // fsync (not fdatasync)
  bool torn_ok = false;  // a write that crosses a sector's edge
  std::string folder;
};

std::vector<Role> roles_of(const Disk& start, const std::vector<Op>& ops) {
  std::vector<Role> roles(ops.size());
  Disk disk = start;
  std::vector<Fate> one(1, Fate::Kept);
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    Role& r = roles[i];
    auto named = disk.names.find(op.path);
    bool exists = named != disk.names.end();
    if (op.call == "fsync" || op.call == "fdatasync") {
      r.flush = true;
      r.full = op.call == "fsync";
      if (exists) r.inode = named->second;
      else r.folder = op.path;  // a folder
    } else if (op.call == "pwrite" && exists) {
      r.inode = named->second;
      size_t end = static_cast<size_t>(op.number) + op.bytes.size();
      r.size = end > disk.inodes[r.inode].size();
      r.data = true;
      r.torn_ok = static_cast<size_t>(op.number) / kSector != (end - 1) / kSector;
    } else if (op.call == "ftruncate" && exists) {
      r.inode = named->second;
      r.size = true;
    } else if (op.call == "create" || op.call == "open-create" || op.call == "create-trunc" ||
               op.call == "open-trunc") {
      r.name = !exists;
      r.size = true;
      r.folder = folder_of(op.path);
    } else if (op.call == "unlink" || op.call == "rename" || op.call == "mkdir" || op.call == "rmdir") {
      r.name = true;
      r.folder = folder_of(op.path);
      if (exists) r.inode = named->second;
    }
    disk = apply(disk, {op}, one);
    if (r.inode == 0 && (r.name || r.size)) {
      auto now = disk.names.find(op.path);
      if (now != disk.names.end()) r.inode = now->second;
    }
  }
  return roles;
}

enum class Model { Ext4Ordered, Weak };

// Every fate of the ops before `k` that `model` allows at a cut there.
std::vector<std::vector<Fate>> fates_at(const std::vector<Role>& roles, size_t k, Model model) {
  const size_t n = roles.size();
  std::vector<Fate> base(n, Fate::Lost);
  for (size_t i = 0; i < k; ++i) base[i] = Fate::Kept;
  // The ops whose fate is open, each with the fates it may take.
  std::vector<std::pair<size_t, std::vector<Fate>>> open;
  auto flushed_after = [&](size_t i, auto&& covers) {
    for (size_t j = i + 1; j < k; ++j)
      if (covers(roles[j])) return true;
    return false;
  };
  std::vector<size_t> meta_open;  // ext4: in order, a prefix of them kept
  if (model == Model::Ext4Ordered) {
    // A commit: an fsync, or an fdatasync of a file with a pending change
    // of size or name since the last commit.
    size_t last_commit = 0;
    std::set<int> pending;
    for (size_t j = 0; j < k; ++j) {
      const Role& r = roles[j];
      if ((r.size || r.name) && r.inode) pending.insert(r.inode);
      if (r.flush && (r.full || pending.count(r.inode))) {
        last_commit = j + 1;
        pending.clear();
      }
    }
    for (size_t i = 0; i < k; ++i) {
      const Role& r = roles[i];
      if (r.size || r.name) {
        if (i >= last_commit) meta_open.push_back(i);
      } else if (r.data) {
        int inode = r.inode;
        if (!flushed_after(i, [inode](const Role& f) { return f.flush && f.inode == inode; })) {
          std::vector<Fate> may{Fate::Kept, Fate::Lost};
          if (r.torn_ok) may.push_back(Fate::Torn);
          open.push_back({i, may});
        }
      }
    }
  } else {
    for (size_t i = 0; i < k; ++i) {
      const Role& r = roles[i];
      if (r.flush) continue;
      int inode = r.inode;
      bool by_file = flushed_after(i, [inode](const Role& f) { return f.flush && f.inode == inode && inode; });
      bool by_folder = flushed_after(i, [&r](const Role& f) { return f.flush && !f.inode && f.folder == r.folder; });
      bool durable = r.name ? by_folder : by_file;
      if (durable || !(r.data || r.size || r.name)) continue;
      std::vector<Fate> may{Fate::Kept, Fate::Lost};
      if (r.data && r.size) may.push_back(Fate::SizeOnly);
      if (r.data && r.torn_ok) may.push_back(Fate::Torn);
      open.push_back({i, may});
    }
  }
  std::vector<std::vector<Fate>> all;
  auto with_meta = [&](std::vector<Fate> f) {
    if (meta_open.empty()) {
      all.push_back(f);
      return;
    }
    for (size_t keep = 0; keep <= meta_open.size(); ++keep) {
      for (size_t m = 0; m < meta_open.size(); ++m) f[meta_open[m]] = m < keep ? Fate::Kept : Fate::Lost;
      all.push_back(f);
    }
  };
  // Every combination where few are open; else all kept, all lost, and
  // each one alone taking each of its other fates.
  size_t combinations = 1;
  for (const auto& [i, may] : open) combinations = std::min<size_t>(combinations * may.size(), 100000);
  if (combinations <= 512) {
    std::vector<size_t> pick(open.size(), 0);
    for (;;) {
      std::vector<Fate> f = base;
      for (size_t o = 0; o < open.size(); ++o) f[open[o].first] = open[o].second[pick[o]];
      with_meta(f);
      size_t o = 0;
      while (o < open.size() && ++pick[o] == open[o].second.size()) pick[o++] = 0;
      if (o == open.size()) break;
    }
  } else {
    for (Fate everyone : {Fate::Kept, Fate::Lost}) {
      std::vector<Fate> f = base;
      for (const auto& [i, may] : open) f[i] = everyone;
      with_meta(f);
      for (const auto& [i, may] : open)
        for (Fate alone : may) {
          if (alone == everyone) continue;
          std::vector<Fate> g = f;
          g[i] = alone;
          with_meta(g);
        }
    }
  }
  return all;
}

struct Tally {
  long built = 0, distinct = 0;
  std::vector<std::string> violations;
};

class CrashStates : public WritePathTest {
 protected:
  // Writes `files` into the run's folder, into the very files the run left
  // (so their inodes and birth times are those a journal of the run names) (the watched files and anything
  // beside them of their names), checks it as the next start meets it, and
  // returns the state index of each watched file (-1: none of its states),
  // or a violation's text.
  std::map<std::string, int> check(const std::map<std::string, std::string>& files, std::string& stray) {
    // The watched files keep their inodes: written over, never made anew.
    for (const auto& [name, states] : states_) {
      for (const std::string& side : {name + ".jnl", name + ".new"}) fs::remove(dir_ / side);
      auto f = files.find(name);
      if (f == files.end()) {
        if (fs::exists(dir_ / name)) fs::rename(dir_ / name, dir_ / (name + ".kept"));
      } else {
        if (!fs::exists(dir_ / name) && fs::exists(dir_ / (name + ".kept")))
          fs::rename(dir_ / (name + ".kept"), dir_ / name);
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << f->second;
      }
      for (const std::string& side : {name + ".jnl", name + ".new"}) {
        auto s = files.find(side);
        if (s == files.end()) continue;
        std::ofstream(dir_ / side, std::ios::binary) << s->second;
        chmod((dir_ / side).c_str(), 0600);  // as the program makes them
      }
    }
    next_start();
    std::map<std::string, int> at;
    stray.clear();
    for (const auto& [name, states] : states_) {
      at[name] = state_of(dir_.path(), name, states);
      if (fs::exists(dir_ / name) && fs::exists(fs::symlink_status(dir_ / (name + ".jnl")))) stray += name + ".jnl ";
    }
    return at;
  }

  // Builds every state of `ops` under `model` and checks each distinct one.
  Tally run_model(const std::vector<Op>& ops, Model model) {
    Tally tally;
    const std::vector<Role> roles = roles_of(start_, ops);
    // Each distinct state is checked once; what the check found is held
    // against what was made sure of at every cut that can leave it.
    std::map<std::map<std::string, std::string>, std::pair<std::map<std::string, int>, std::string>> checked;
    // What a flush of a watched file had made sure of: the state of the
    // run as far as that flush.
    std::vector<Fate> kept_all(ops.size(), Fate::Kept);
    std::map<std::string, int> sure;
    for (const auto& [name, states] : states_) sure[name] = -1;
    for (size_t k = 0; k <= ops.size(); ++k) {
      if (k > 0 && roles[k - 1].flush && states_.count(ops[k - 1].path)) {
        std::vector<Fate> prefix = kept_all;
        for (size_t i = k; i < ops.size(); ++i) prefix[i] = Fate::Lost;
        std::string stray;
        auto at = check(relevant(apply(start_, ops, prefix)), stray);
        for (auto& [name, s] : sure) s = std::max(s, at[name]);
      }
      for (const std::vector<Fate>& fates : fates_at(roles, k, model)) {
        ++tally.built;
        auto files = relevant(apply(start_, ops, fates));
        auto found = checked.find(files);
        if (found == checked.end()) {
          ++tally.distinct;
          std::string stray;
          auto at = check(files, stray);
          found = checked.emplace(files, std::make_pair(at, stray)).first;
        }
        const auto& [at, stray] = found->second;
        std::ostringstream why;
        for (const auto& [name, s] : at) {
          if (s < 0) why << name << " holds no state of the path; ";
          else if (s < sure[name]) why << name << " went back to state " << s << " from " << sure[name] << "; ";
        }
        if (!stray.empty()) why << "left behind: " << stray;
        if (!why.str().empty() && tally.violations.size() < 5)
          tally.violations.push_back("cut after call " + std::to_string(k) + ": " + why.str());
        else if (!why.str().empty()) tally.violations.push_back("");
      }
    }
    return tally;
  }

  // The watched files and their side files; nothing else a state holds.
  std::map<std::string, std::string> relevant(const Disk& disk) const {
    std::map<std::string, std::string> out;
    for (const auto& [name, bytes] : disk.files())
      for (const auto& [watched, states] : states_)
        if (name == watched || name == watched + ".jnl" || name == watched + ".new") out[name] = bytes;
    return out;
  }

  // Records one unfailed run (with `io` besides) and takes the disk it
  // started from.
  std::vector<Op> record(std::map<std::string, std::string> io = {}, const std::string& drop_suffix = "") {
    fresh();
    start_ = {};
    for (const auto& [name, bytes] : contents()) {
      bool watched = false;
      for (const auto& [w, states] : GetParam().states) watched = watched || name.rfind(w, 0) == 0;
      if (!watched) continue;
      start_.names[name] = start_.next;
      start_.inodes[start_.next++] = bytes;
    }
    std::vector<std::string> lines = unfailed_calls(std::move(io));
    return parse(lines, dir_.path().string(), drop_suffix);
  }

  Disk start_;

  // Both models over `ops`: the states built, distinct, and in violation.
  Tally run_models(const std::vector<Op>& ops, const std::string& label) {
    Tally all;
    for (Model model : {Model::Ext4Ordered, Model::Weak}) {
      Tally t = run_model(ops, model);
      std::cout << GetParam().what << label << " (" << (model == Model::Ext4Ordered ? "ext4 ordered" : "weak")
                << "): " << ops.size() << " calls, " << t.built << " states built, " << t.distinct << " distinct, "
                << t.violations.size() << " in violation\n";
      all.built += t.built;
      all.distinct += t.distinct;
      all.violations.insert(all.violations.end(), t.violations.begin(), t.violations.end());
    }
    return all;
  }
};

TEST_P(CrashStates, EveryPowerCutStateIsAStateOfThePath) {
  const std::vector<Op> ops = record();
  ASSERT_FALSE(ops.empty());
  Tally t = run_models(ops, "");
  EXPECT_TRUE(t.violations.empty()) << t.violations.size() << " states in violation, first " << t.violations.front();
}

// The negative control: the same record without the journal's calls. A cut
// in the middle of the bare write tears it, and that must be caught.
// (The paths with a write across a sector's edge.)
class WithoutTheJournal : public CrashStates {};

TEST_P(WithoutTheJournal, TheSameCallsAreCaught) {
  const std::vector<Op> bare = record({}, ".jnl");
  Tally t = run_models(bare, " without its journal");
  EXPECT_FALSE(t.violations.empty());
}

// A journaled write, then one that finds no room for its journal and goes
// in place: no cut may bring back the first one's journal over it.
// (The paths with two writes of one file.)
class NoRoomForTheSecondJournal : public CrashStates {};

TEST_P(NoRoomForTheSecondJournal, NoCutBringsBackTheFirstOne) {
  const std::string file = GetParam().states.begin()->first;
  const std::string journal = (dir_ / (file + ".jnl")).string();
  // The second write's first call that makes its journal: after the first
  // write's flush of the file, the journal's creation or a record in it
  // (one that begins with the magic, not a mark of done).
  const std::vector<std::string> lines = unfailed_calls();
  long at = 0;
  bool first_flushed = false;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    long n;
    std::string call, path, offset, hex;
    in >> n >> call >> path >> offset >> hex;
    if (call == "fdatasync" && path == (dir_ / file).string()) first_flushed = true;
    bool makes = (call == "create" && path == journal) ||
                 (call == "pwrite" && path == journal && hex.rfind("5a414e544f524a31", 0) == 0);
    if (first_flushed && makes) {
      at = n;
      break;
    }
  }
  ASSERT_GT(at, 0) << "no second journal in the record";
  const std::vector<Op> ops = record({{"ZANTOR_IO_FAIL_AT", std::to_string(at)}, {"ZANTOR_IO_ERRNO", "28"}});
  Tally t = run_models(ops, " with no room for the second journal");
  EXPECT_TRUE(t.violations.empty()) << t.violations.size() << " states in violation, first " << t.violations.front();
}

std::vector<WritePath> paths_where(bool WritePath::*flag) {
  std::vector<WritePath> some;
  for (const WritePath& p : write_paths())
    if (p.*flag) some.push_back(p);
  return some;
}

auto path_name = [](const auto& info) { return std::string(info.param.what); };
INSTANTIATE_TEST_SUITE_P(WritePaths, CrashStates, ::testing::ValuesIn(write_paths()), path_name);
INSTANTIATE_TEST_SUITE_P(WritePaths, WithoutTheJournal,
                         ::testing::ValuesIn(paths_where(&WritePath::tears_without_journal)), path_name);
INSTANTIATE_TEST_SUITE_P(WritePaths, NoRoomForTheSecondJournal,
                         ::testing::ValuesIn(paths_where(&WritePath::two_writes)), path_name);

}  // namespace
