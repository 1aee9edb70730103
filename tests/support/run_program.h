// Runs the real program in a folder of its own, with the environment given,
// and returns its exit code and what it wrote to standard output. The
// folder is the program's game folder and its own data folder, so the
// program plays in it as the test left it (nothing copied in), and no
// settings file of the machine's user applies.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// As an `env` value: the variable is removed rather than set.
inline const std::string kUnset = "\x01unset";

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;  // standard error
};

// A scratch folder, removed at the end of the test.
class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  explicit TempDir(const std::filesystem::path& under) {
    std::string pattern = (under / "zantor-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path path_;
};

// Copies the game's two built libraries from the folder `data` into `into`
// (over what is there). Returns "" when both were copied, else the name of
// the one that could not be.
inline std::string copy_libraries(const std::filesystem::path& data, const std::filesystem::path& into) {
  for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
    std::error_code ec;
    std::filesystem::copy_file(data / lib, into / lib, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return (data / lib).string();
  }
  return "";
}
#ifdef ZANTOR_BUILD_DIR
// The same from the build's data folder.
inline std::string copy_built_libraries(const std::filesystem::path& into) {
  return copy_libraries(std::filesystem::path(ZANTOR_BUILD_DIR) / "data", into);
}
#endif

// In a child: the program run as run_program runs it (below); never returns.
[[noreturn]] inline void exec_program(const std::string& program, const std::filesystem::path& dir,
                                      const std::map<std::string, std::string>& env,
                                      const std::vector<std::string>& args) {
  if (chdir(dir.c_str()) != 0) _exit(126);
  setenv("ZANTOR_BACKEND", "headless", 1);
  setenv("ZANTOR_HOME", dir.c_str(), 1);
  setenv("ZANTOR_DATA", dir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
  for (const auto& [k, v] : env) {
    if (v == kUnset) unsetenv(k.c_str());
    else setenv(k.c_str(), v.c_str(), 1);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// `time_limit_s` (0: none) stops the program with SIGALRM after that many
// seconds, so a program that never ends fails its test instead of hanging
// the suite.
inline ProgramResult run_program(const std::string& program, const std::filesystem::path& dir,
                                 const std::map<std::string, std::string>& env,
                                 const std::vector<std::string>& args = {}, unsigned time_limit_s = 0) {
  int out_fds[2], err_fds[2];
  if (pipe(out_fds) != 0) return {};
  if (pipe(err_fds) != 0) {
    close(out_fds[0]);
    close(out_fds[1]);
    return {};
  }
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fds[1], 1);
    dup2(err_fds[1], 2);
    for (int fd : {out_fds[0], out_fds[1], err_fds[0], err_fds[1]}) close(fd);
    if (time_limit_s) alarm(time_limit_s);  // kept across exec
    exec_program(program, dir, env, args);
  }
  close(out_fds[1]);
  close(err_fds[1]);
  ProgramResult result;
  // Both streams at once, so neither can fill up and stall the program.
  pollfd fds[2] = {{out_fds[0], POLLIN, 0}, {err_fds[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open_streams = 2;
  char buffer[4096];
  while (open_streams > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_streams;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The real program running in the background, holding its game folder:
// its script dumps the main menu's text into a file (so the folder has been
// locked and prepared), then into a FIFO, where the program waits until
// finish() reads it; then the rest of the script runs. The constructor
// returns once the program waits there (holding()), or has ended without.
class HeldGame {
 public:
  HeldGame(const std::string& program, const std::filesystem::path& dir, std::map<std::string, std::string> env,
           const std::string& rest_of_script) {
    const std::filesystem::path fifo = side_ / "held.txt", marker = side_ / "menu.txt";
    if (mkfifo(fifo.c_str(), 0600) != 0) return;
    side_.write("script.txt", "text " + marker.string() + "\ntext " + fifo.string() + "\n" + rest_of_script);
    env["ZANTOR_SCRIPT"] = (side_ / "script.txt").string();
    pid_ = fork();
    if (pid_ == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      exec_program(program, dir, env, {});
    }
    std::error_code ec;
    while (pid_ > 0 && !std::filesystem::exists(marker, ec)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
        return;
      }
      usleep(1000);
    }
    holding_ = pid_ > 0;
  }
  ~HeldGame() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  HeldGame(const HeldGame&) = delete;
  HeldGame& operator=(const HeldGame&) = delete;

  bool holding() const { return holding_; }
  // Lets the program go on with the rest of its script: its exit code.
  int finish() {
    if (pid_ <= 0) return exit_code_;
    int fd = open((side_ / "held.txt").c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
    }
    if (fd >= 0) close(fd);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  TempDir side_;
  pid_t pid_ = -1;
  bool holding_ = false;
  int exit_code_ = -1;
};
