/*
 * Exercises KeyValueStore against real SQLite files in temporary folders. The usual pattern is to
 * write through one store, let its scope end, then open a second store on the same path to see
 * what reached the disk. Forked children stand in for a process that is killed or has no root
 * rights, and a second sqlite3 connection plays a competing writer. Files the store cannot use are
 * expected beside the new one under a "save.db.corrupt-" prefix, and its warnings are read from
 * captured stderr.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/engine/storage/TempDir.h"

using Engine::KeyValueStore;
using StorageTest::FilesStartingWith;
using StorageTest::ReadBytes;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

namespace {

using Value = std::variant<int, float, std::string>;

// A variant holds one alternative at a time, so just one of the three setters runs.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) store.SetInt(key, *number);
    if (const float* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (const std::string* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Reads the key with the getter of the value's type; a sentinel default
// shows a miss.
Value Get(const KeyValueStore& store, const std::string& key, const Value& like) {
    // Only the type held by `like` matters here; its value is not read. A key stored under another
    // type also comes back as the sentinel.
    if (std::holds_alternative<int>(like)) return store.GetInt(key, -777);
    if (std::holds_alternative<float>(like)) return store.GetFloat(key, -777.0f);
    return store.GetString(key, "<default>");
}

// Runs `body` in a forked child and returns its wait status. The child ends
// with _exit (or a signal), so it never runs the test program's teardown.
int RunInChild(const std::function<int()>& body) {
    // The child works on a copy of the parent's memory, so changes it makes to captured variables
    // do not come back. Results have to travel through the exit status, which keeps the low 8 bits
    // of what `body` returns, or through files.
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// In a child, gives up root so that file permissions apply. False when that
// is impossible.
bool DropRoot() {
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    // The group has to go first: once setuid has given up root, the process may no longer change
    // its group.
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The folder of `file` must already exist, since SQLite creates the file but not its parents. A
// failed ASSERT leaves just this helper, and the calling test goes on with the failure recorded.
void MakeForeignDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class KeyValueStoreFile : public ::testing::Test {
protected:
    // `dir` has to stay above `file`, whose initializer uses it. googletest builds a new fixture
    // for each test, so no test sees another one's save file.
    TempDir dir;
    std::filesystem::path file = dir / "data" / "save.db";  // the folder does not exist yet
};

}  // namespace

TEST_F(KeyValueStoreFile, EveryTypeRoundTripsThroughTheFile) {
    // The entries aim at values that storage can easily lose or alter: the int limits, a fraction
    // with no exact binary form, a denormal, an empty key, and quotes or SQL in both key and
    // value. The text with a NUL passes its length of 3, because the plain char pointer
    // constructor would stop after "a".
    const std::vector<std::pair<std::string, Value>> entries = {
        {"zero", 0},
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"tenth", 0.1f},
        {"negativeZero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"integralFloat", 3.0f},
        {"empty", std::string()},
        {"unicode", std::string("ünïcødé ✓ 猫")},
        {"withNul", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"a'b\"c; DROP TABLE entries; --", std::string("'); DELETE FROM entries; --")},
        {"", std::string("empty key")},
        {"Data", std::string(R"({"failCount":0,"appOpenCount":0,"firstOpen":true})")},
    };
    {
        // The inner scope ends this store before the file is reopened, so the values below are
        // read by a store that did not write them.
        KeyValueStore store(file);
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : entries) Set(store, key, value);
        EXPECT_TRUE(store.Flush());
    }
    const KeyValueStore reopened(file);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        const Value back = Get(reopened, key, value);
        EXPECT_EQ(back, value);
        // -0.0f compares equal to 0.0f, so the equality check above would accept a lost sign.
        // Comparing the sign bits catches it.
        if (const float* real = std::get_if<float>(&value)) {
            EXPECT_EQ(std::signbit(std::get<float>(back)), std::signbit(*real));
        }
    }
}

TEST_F(KeyValueStoreFile, MissingKeysAndOtherTypesReadAsTheDefault) {
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("absent", 7), 7);
        EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
        EXPECT_FALSE(store.HasKey("absent"));

        store.SetInt("number", 3);
        store.SetString("text", "7");
        store.SetFloat("real", 1.0f);
        store.SetFloat("real", std::nanf(""));  // refused: SQLite would keep it as NULL
        store.SetInt("retyped", 1);
        // The second write replaces the integer together with its type, so the later GetInt on
        // this key gives the default.
        store.SetString("retyped", "now text");
    }
    const KeyValueStore store(file);
    EXPECT_TRUE(store.HasKey("number"));
    // Getters do not convert between types: the integer 3 is not read as 3.0 or "3", and the text
    // "7" is not parsed as 7.
    EXPECT_EQ(store.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("number", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    // The refused NaN left the earlier 1.0 in place instead of clearing the key.
    EXPECT_EQ(store.GetFloat("real", -1.0f), 1.0f);
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetString("retyped"), "now text");
}

TEST_F(KeyValueStoreFile, DeletesPersist) {
    {
        KeyValueStore store(file);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        // This flush puts the three keys in the file first. The delete that follows must then
        // remove a stored row, not just cancel a pending write.
        store.Flush();
        store.DeleteKey("a");
        // Deleting an absent key is allowed and must not disturb the other changes.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        // Written after DeleteAll with no flush in between, so the order of the two must survive
        // the commit: b and c go, while this key stays.
        store.SetInt("after", 2);
    }
    const KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(KeyValueStoreFile, FlushedWritesSurviveSigkillAndUnflushedOnesDoNot) {
    // Each round is a process killed right after its flush and one more write,
    // so recovery from a killed writer is exercised repeatedly.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        // The child first checks what the previous round left behind and returns 2 if that is
        // wrong. In round 1, for example, the counter must be 1 and "unflushed" must be absent.
        const int status = RunInChild([&] {
            KeyValueStore store(file);
            if (store.GetInt("counter") != round || store.HasKey("unflushed")) return 2;
            store.SetInt("counter", round + 1);
            store.SetString("note", "round " + std::to_string(round));
            store.Flush();
            store.SetInt("unflushed", 1);
            // SIGKILL cannot be caught, so the store's destructor does not run and nothing gets
            // the chance to commit the last write.
            raise(SIGKILL);
            return 3;
        });
        // A normal exit with 2 or 3 fails here and shows up in the printed status, so a bad
        // starting state is not mistaken for the intended kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << " status " << status;
    }
    const KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("counter"), kRounds);
    // Rounds count from 0, so with three rounds the last note is "round 2".
    EXPECT_EQ(store.GetString("note"), "round 2");
    EXPECT_FALSE(store.HasKey("unflushed"));
    // What a killed writer leaves behind must be recovered in place, not treated as an unusable
    // file and moved aside.
    EXPECT_TRUE(FilesStartingWith(dir / "data", "save.db.corrupt").empty());
}

TEST_F(KeyValueStoreFile, CleanCloseCommitsUnflushedWrites) {
    // Both passes use the same file. They write different numbers, so the 1 left by the first pass
    // cannot satisfy the check in the second.
    for (const bool explicitClose : {true, false}) {
        SCOPED_TRACE(explicitClose ? "Close()" : "destructor");
        {
            KeyValueStore store(file);
            store.SetInt("closedBy", explicitClose ? 1 : 2);
            if (explicitClose) {
                store.Close();
                EXPECT_FALSE(store.persistent());
                store.SetInt("afterClose", 1);  // memory only now
                EXPECT_EQ(store.GetInt("afterClose"), 1);
            }
        }
        const KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("closedBy"), explicitClose ? 1 : 2);
        // The write made after Close() stayed in memory, and the destructor that ran later did not
        // bring it to the file.
        EXPECT_FALSE(store.HasKey("afterClose"));
    }
}

TEST_F(KeyValueStoreFile, ReportsEachWrittenKey) {
    KeyValueStore store(file);
    std::vector<std::string> written;
    store.SetWriteListener([&](std::string_view key) { written.emplace_back(key); });
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteKey("a");
    // A delete is reported like a write, repeats are kept, and the order is that of the calls. No
    // flush is needed for the reports to arrive.
    EXPECT_EQ(written, (std::vector<std::string>{"a", "b", "a"}));
}

// Between flushes another writer can take the file; while it holds it a
// flush fails and keeps its writes, and the next flush commits them.
TEST_F(KeyValueStoreFile, HoldsTheWriteLockOnlyWhileFlushing) {
    KeyValueStore store(file);
    store.SetInt("coins", 5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write. Its success
    // also proves that the pending SetInt above holds no lock.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.Flush());
    // Taking the lock again shows that the successful flush has released it.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
    // `store` is still open at this point, so the value read here comes from the flush and not
    // from a commit on close.
    const KeyValueStore reopened(dir / "data" / "save.db");
    EXPECT_EQ(reopened.GetInt("coins"), 5);
}

TEST_F(KeyValueStoreFile, ReportsEachCommittedKeyOncePerFlush) {
    KeyValueStore store(file);
    std::vector<std::string> committed;
    store.SetFlushListener([&](std::string_view key) { committed.emplace_back(key); });
    store.SetInt("b", 1);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(committed.empty());
    // The first flush reports both keys and the second has nothing new to report. Key b was
    // written twice but is reported once, and a comes before b although b was set first.
    store.Flush();
    store.Flush();
    EXPECT_EQ(committed, (std::vector<std::string>{"a", "b"}));
}

TEST(KeyValueStoreMemory, KeepsValuesWithoutAFile) {
    KeyValueStore store = KeyValueStore::InMemory();
    EXPECT_FALSE(store.persistent());
    store.SetInt("n", 4);
    store.SetString("s", "t");
    // Flush returns false because there is no file to save to, yet the values remain readable.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("n"), 4);
    EXPECT_EQ(store.GetString("s"), "t");
    EXPECT_EQ(store.GetString("n", "d"), "d");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("n"));
}

namespace {

// `make` creates the broken file at the path it is given, and `name` labels the case in failure
// output.
struct UnusableFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// A fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps the
// low 8 bits of each random number.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

const std::vector<UnusableFile>& UnusableFiles() {
    static const std::vector<UnusableFile> cases = {
        {"random bytes", [](const auto& file) { WriteBytes(file, RandomBytes(8192, 1)); }},
        {"text file", [](const auto& file) { WriteBytes(file, "this is not a database\n"); }},
        {"another schema",
         [](const auto& file) {
             // A valid SQLite database that belongs to something else must be moved aside as well,
             // with its rows intact.
             MakeForeignDatabase(file, "CREATE TABLE players (id INTEGER, name TEXT); INSERT INTO players VALUES (1, 'x');");
         }},
        {"our table name with other columns",
         [](const auto& file) { MakeForeignDatabase(file, "CREATE TABLE entries (k, v); INSERT INTO entries VALUES (1, 2);"); }},
        {"our table name on a view",
         [](const auto& file) { MakeForeignDatabase(file, "CREATE VIEW entries (key, value) AS SELECT 'key1', 2;"); }},
        {"our table name on a view beside another table",
         [](const auto& file) {
             MakeForeignDatabase(file, "CREATE TABLE kept (key, value); CREATE VIEW entries AS SELECT * FROM kept;");
         }},
        {"damaged pages",
         [](const auto& file) {
             {
                 // This scope closes the store before the raw bytes are read, so the values have
                 // been committed by then. 400 values of 100 bytes make about 40,000 bytes, well
                 // past the three blocks of 4096 required below.
                 KeyValueStore store(file);
                 for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(file);
             // The replacement covers bytes 4096 to 12287. The file has to be longer than that, or
             // the replacement would run past its end and make it grow.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             const std::string garbage = RandomBytes(2 * 4096, 2);
             bytes.replace(4096, garbage.size(), garbage);  // every page but the header page
             WriteBytes(file, bytes);
         }},
    };
    return cases;
}

}  // namespace

TEST_F(KeyValueStoreFile, UnusableFileIsMovedAsideAndTheStoreStartsFromDefaults) {
    for (const UnusableFile& unusable : UnusableFiles()) {
        SCOPED_TRACE(unusable.name);
        // A folder of its own for each case keeps the count of moved files at exactly one.
        TempDir caseDir;
        const std::filesystem::path save = caseDir / "save.db";
        unusable.make(save);
        // Taken before the store opens the file, since the path holds a new database afterwards.
        const std::string original = ReadBytes(save);

        testing::internal::CaptureStderr();
        {
            KeyValueStore store(save);
            // The move happens in the constructor, so its message is already complete. Reading it
            // also ends the capture, and later stderr output appears as usual.
            const std::string message = testing::internal::GetCapturedStderr();
            EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
            EXPECT_TRUE(store.persistent());
            // The view case exposes a key1 and the damaged file was filled with key0 to key399, so
            // finding key1 would mean that old content was taken over.
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_EQ(store.GetInt("CoinNum", 40), 40);
            store.SetInt("CoinNum", 5);
        }
        const auto moved = FilesStartingWith(caseDir.path(), "save.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure text.
        EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file must keep the original bytes";

        const KeyValueStore reopened(save);
        EXPECT_EQ(reopened.GetInt("CoinNum"), 5);
        // Opening the replacement must not move anything again, so the count stays at one.
        EXPECT_EQ(FilesStartingWith(caseDir.path(), "save.db.corrupt-").size(), 1u);
    }
}

TEST_F(KeyValueStoreFile, MovingAsideNeverOverwritesAnEarlierMovedFile) {
    // WriteBytes does not create folders, and here it runs before a store has had the chance to.
    std::filesystem::create_directories(file.parent_path());
    const std::vector<std::string> garbage = {RandomBytes(4096, 3), RandomBytes(4096, 4), RandomBytes(4096, 5)};
    testing::internal::CaptureStderr();
    for (const std::string& bytes : garbage) {  // all within a second or so: same timestamp
        // Overwrites the database that the previous round's store left at this path, which forces
        // another move.
        WriteBytes(file, bytes);
        KeyValueStore store(file);
    }
    testing::internal::GetCapturedStderr();
    std::vector<std::string> kept;
    for (const auto& moved : FilesStartingWith(file.parent_path(), "save.db.corrupt-")) kept.push_back(ReadBytes(moved));
    // The order of the moved files' names need not match the order in which they were made, so
    // both lists are sorted and compared as sets of contents.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = garbage;
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(kept == expected);
}

TEST(KeyValueStoreFallback, FolderThatCannotBeCreatedKeepsDataInMemory) {
    TempDir dir;
    // "file" is a regular file, so no folder can be created beneath it, whatever rights the user
    // has.
    WriteBytes(dir / "file", "a regular file where a folder should be");
    testing::internal::CaptureStderr();
    KeyValueStore store(dir / "file" / "data" / "save.db");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing will be saved"), std::string::npos);
    EXPECT_FALSE(store.persistent());
    store.SetInt("n", 1);
    EXPECT_EQ(store.GetInt("n"), 1);
    EXPECT_FALSE(store.Flush());
}

TEST(KeyValueStoreFallback, PermissionsDecideBetweenMemoryOnlyAndMovingAside) {
    namespace fs = std::filesystem;
    TempDir dir;
    // mkdtemp makes the folder accessible to its owner alone. The child may run as another user
    // and needs the execute bit to reach the folders inside.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const auto readOnlyEmpty = dir / "readOnlyEmpty";        // nothing to load, nowhere to write
    const auto readOnlyWithStore = dir / "readOnlyWithStore";  // values to load, nowhere to write
    const auto unreadableStore = dir / "unreadableStore";      // a store we may not read, in a writable folder
    for (const auto& folder : {readOnlyEmpty, readOnlyWithStore, unreadableStore}) fs::create_directories(folder);
    // The stores are filled and closed while their folders are still writable; the permissions are
    // tightened afterwards.
    for (const auto& folder : {readOnlyWithStore, unreadableStore}) {
        KeyValueStore store(folder / "save.db");
        store.SetInt("CoinNum", 9);
    }
    const std::string original = ReadBytes(readOnlyWithStore / "save.db");
    const auto readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(readOnlyEmpty, readAndEnter);
    fs::permissions(readOnlyWithStore, readAndEnter);
    // The file is readable by everyone, so its values can be loaded. The missing write bit on its
    // folder is what prevents new files beside it.
    fs::permissions(readOnlyWithStore / "save.db", fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read | fs::perms::others_read);
    // Moving a file aside changes its folder, not the file itself, so this folder must be writable
    // for the child's user.
    fs::permissions(unreadableStore, fs::perms::all);
    fs::permissions(unreadableStore / "save.db", fs::perms::none);

    // The child (without root, so permissions apply) exits with the number
    // of the first check that failed.
    testing::internal::CaptureStderr();
    const int status = RunInChild([&] {
        // 100 lies outside the check numbers 1 to 9, so the parent can tell a missing privilege
        // from a failed check.
        if (!DropRoot()) return 100;
        struct Expected {
            fs::path folder;
            bool persistent;
            int coins;
        };
        int check = 0;
        // Three checks per folder give the numbers 1 to 9. An exit status of 5, for example, means
        // the second check of the second folder: the coins in readOnlyWithStore were not 9. The
        // unreadable store is expected to persist with 0 coins, because its old 9 goes away with
        // the moved file.
        for (const Expected& expected : {Expected{readOnlyEmpty, false, 0}, Expected{readOnlyWithStore, false, 9},
                                         Expected{unreadableStore, true, 0}}) {
            KeyValueStore store(expected.folder / "save.db");
            if (++check; store.persistent() != expected.persistent) return check;
            if (++check; store.GetInt("CoinNum") != expected.coins) return check;
            store.SetInt("n", 1);
            if (++check; store.GetInt("n") != 1 || store.Flush() != expected.persistent) return check;
        }
        return 0;
    });
    // The child inherits the redirected stderr, so its messages are part of this capture.
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(WIFEXITED(status)) << "the child crashed: " << status;
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << messages;
    EXPECT_TRUE(fs::is_empty(readOnlyEmpty));
    EXPECT_TRUE(ReadBytes(readOnlyWithStore / "save.db") == original);
    EXPECT_TRUE(FilesStartingWith(readOnlyWithStore, "save.db.corrupt").empty());
    EXPECT_EQ(FilesStartingWith(unreadableStore, "save.db.corrupt-").size(), 1u) << messages;
    // A sanitizer report from the child fails the test even when the exit status is 0.
    EXPECT_EQ(messages.find("Sanitizer"), std::string::npos) << messages;
}
