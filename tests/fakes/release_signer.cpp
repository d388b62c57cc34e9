/*
 * Runs the minisign program as a child process to make a key pair or sign a file, and hands its
 * output files back as text. Both constructors leave key.pub and key.sec in the signer's own
 * folder, where sign finds the secret key and writes out.minisig beside it. The file names there
 * are fixed, so each signature overwrites the one before, and calls on one signer must not
 * overlap.
 */
#include "tests/fakes/release_signer.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace tovrin::fakes {
namespace {

// The pointers in argv point into args, which outlives the spawn. posix_spawn does not search
// PATH, so args[0] must be a full path, and args[1] must exist because the failure message names
// it.
void run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("minisign could not be started");
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  // The exit status has meaning only after a normal exit, so a child killed by a signal is tested
  // for first and counts as a failure too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("minisign failed: " + args[1]);
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The key line after the comment line, without its line end.
std::string bare_key(const std::string& file) {
  // Without a newline find gives npos, and npos + 1 wraps to 0, so the whole text is taken as the
  // key.
  std::string line = file.substr(file.find('\n') + 1);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

ReleaseSigner::ReleaseSigner() {
  run({"/usr/bin/minisign", "-G", "-W", "-p", (dir_ / "key.pub").string(), "-s", (dir_ / "key.sec").string()});
  key_file_ = slurp(dir_ / "key.pub");
  key_line_ = bare_key(key_file_);
}

ReleaseSigner::ReleaseSigner(const std::filesystem::path& public_key, const std::filesystem::path& secret_key) {
  std::filesystem::copy_file(public_key, dir_ / "key.pub");
  std::filesystem::copy_file(secret_key, dir_ / "key.sec");
  key_file_ = slurp(dir_ / "key.pub");
  key_line_ = bare_key(key_file_);
}

std::string ReleaseSigner::sign(const std::filesystem::path& file, std::string_view trusted_comment,
                                bool legacy) const {
  auto sig = dir_ / "out.minisig";
  std::vector<std::string> args{"/usr/bin/minisign", "-S"};
  if (legacy) args.push_back("-l");
  args.insert(args.end(), {"-s", (dir_ / "key.sec").string(), "-x", sig.string(), "-t", std::string(trusted_comment), "-m", file.string()});
  run(args);
  return slurp(sig);
}

std::string ReleaseSigner::sign_bytes(std::string_view bytes, std::string_view trusted_comment, bool legacy) const {
  auto file = dir_ / "content.bin";
  {
    // The inner block closes the stream, so the bytes are in the file before minisign opens it.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  return sign(file, trusted_comment, legacy);
}

}  // namespace tovrin::fakes
