#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace E2e {

// A run of the built program in a fresh folder under /tmp (removed at the
// end), with helpers to write its script and read back what it left.
class ProgramRun final {
public:
    ProgramRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-e2e-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }
    std::string Path(std::string_view name) const { return (dir_ / name).string(); }

    // Writes `text` as the script file and returns its path.
    std::string Script(std::string_view text, std::string_view name = "script.json") const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return Path(name);
    }

    // Starts the program with `args`, its output in stdout.txt and
    // stderr.txt; its pid, or -1 if it could not start.
    pid_t Start(const std::vector<std::string>& args) const {
        std::vector<std::string> all{binary_};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);

        const std::string errPath = Path("stderr.txt"), outPath = Path("stdout.txt");
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        return spawned == 0 ? pid : -1;
    }

    // Runs the program with `args` and waits; the exit code, or -1 if it did
    // not exit normally. Its stderr is in err() afterwards.
    int Run(const std::vector<std::string>& args) {
        const pid_t pid = Start(args);
        if (pid < 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        err_ = Read("stderr.txt");
        return WEXITSTATUS(status);
    }

    // A headless script run with the usual options plus `extra`.
    int RunScript(std::string_view script, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless", "--script", Script(script), "--data-dir", Path("data")};
        // Engine checks run in the placeholder scene unless a level or the game is asked for.
        bool scene = false;
        for (const std::string& a : extra) scene = scene || a == "--level" || a == "--game";
        if (!scene) args.push_back("--placeholder");
        args.insert(args.end(), extra.begin(), extra.end());
        return Run(args);
    }

    const std::string& err() const { return err_; }

    // Runs `program` instead of the built one (a copy laid out as installed).
    void UseBinary(std::string program) { binary_ = std::move(program); }

    std::string Read(std::string_view name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The entries of a JSON-lines trace file.
    std::vector<nlohmann::json> Trace(std::string_view name = "trace.jsonl") const {
        std::vector<nlohmann::json> entries;
        std::ifstream in(dir_ / name);
        for (std::string line; std::getline(in, line);) entries.push_back(nlohmann::json::parse(line));
        return entries;
    }

    // The entries of one kind, in order.
    static std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& entries, std::string_view kind) {
        std::vector<nlohmann::json> found;
        for (const auto& e : entries) {
            if (e.value("kind", "") == kind) found.push_back(e);
        }
        return found;
    }

private:
    std::filesystem::path dir_;
    std::string binary_ = WHISKERBY_BINARY;
    std::string err_;
};

}  // namespace E2e
