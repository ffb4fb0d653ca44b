// The one owner of what the child has learnt: every answer a letter, word or sentence game judges
// is reported here (the item asked, the game, right or wrong), and here alone it is counted and
// written. Per item and game it keeps the counts of right and wrong, the last few answers and the
// day of the last one; per day, the seconds the app was in front, for the last 60 days. It is
// one stored key, "learningLog", written with the coins (menu entry, background, closing); its
// size is bounded, the items answered longest ago giving way. A stored form it cannot read counts
// as empty, and the file is moved aside, not written over (the store's acceptance, readable()).
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Value.h"

class SaveRetriveLocalStorage;

class LearningLog {
public:
    static constexpr const char* kKey = "learningLog";
    static constexpr int kRecent = 8;        // the last answers kept per item and game
    static constexpr int kMaxEntries = 600;  // item-and-game pairs
    static constexpr int kDays = 60;
    static constexpr size_t kMaxItemBytes = 256;
    static constexpr int64_t kMaxCount = 1000000000;  // counts stop there instead of wrapping

    // Where the time comes from: the calendar day (days since 1970) and the app's running clock
    // in seconds, which stands still in the background.
    struct Clock {
        std::function<int()> day;
        std::function<double()> seconds;
    };

    struct Entry {
        std::string item;
        int game = 0;  // the screen id of the game that asked
        int64_t right = 0, wrong = 0;
        std::string recent;  // '1' right, '0' wrong, oldest first, at most kRecent
        int lastDay = 0;
    };
    struct Day {
        int day = 0;
        int64_t seconds = 0;
    };

    // The items: a letter number 1..27, a word as the game shows it, a sentence by its set number
    // 1..35, a monster's sound by the monster's name.
    static std::string letter(int number) { return "letter/" + std::to_string(number); }
    static std::string monster(const std::string& name) { return "monster/" + name; }
    static std::string word(const std::string& text) { return "word/" + text; }
    static std::string sentence(int set) { return "sentence/" + std::to_string(set); }

    // Reads the stored log; with none the store can use, the log starts empty.
    void open(SaveRetriveLocalStorage& storage, Clock clock);
    // Whether a stored value is a whole log as save() writes it; any part out of shape, or more
    // than the bounds, and it is not.
    static bool readable(const engine::Value& stored);

    // One answer; an empty or over-long item, or one before open(), is ignored.
    void answer(const std::string& item, int game, bool right);
    // Books the time in front since the last booking to today (answers and save() book too).
    void bookTime();
    void save();

    // Most recently answered last.
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& item, int game) const;
    // Oldest day first, at most kDays, none older than kDays - 1 days before today.
    const std::vector<Day>& days() const { return days_; }

private:
    static bool read(const engine::Value& stored, std::vector<Entry>& entries, std::vector<Day>& days);
    void addSeconds(int day, int64_t seconds);
    SaveRetriveLocalStorage* storage_ = nullptr;
    Clock clock_;
    double booked_ = 0;  // the running clock's reading at the last booking
    std::vector<Entry> entries_;
    std::vector<Day> days_;
};
