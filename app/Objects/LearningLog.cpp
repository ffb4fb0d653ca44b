/*
 * Keeps right and wrong counts for each pair of item and game, and seconds of use for each day,
 * and stores both lists as one value. An answer updates memory only; save() writes. Both first
 * book the time since the last booking, which booked_ marks. Before open() has supplied a storage,
 * answers, bookings and saves do nothing.
 */
#include "Objects/LearningLog.h"

#include <algorithm>
#include <optional>

#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/RecordStore.h"
#include "engine/Value.h"

namespace {

using engine::Value;

bool wholeAtLeastZero(const Value& v) { return v.isInt() && v.asInt() >= 0; }

std::optional<LearningLog::Entry> entryFrom(const Value& v) {
    if (!v.isMap()) return std::nullopt;
    const Value &item = v["item"], &game = v["game"], &right = v["right"], &wrong = v["wrong"],
                &recent = v["recent"], &last = v["last"];
    // An item outside these limits is refused here just as answer() refuses it, so both ways into
    // the list keep the same rule.
    if (!item.isString() || item.asString().empty() || item.asString().size() > LearningLog::kMaxItemBytes)
        return std::nullopt;
    if (!game.isInt() || !wholeAtLeastZero(right) || !wholeAtLeastZero(wrong) || !recent.isString() || !last.isInt())
        return std::nullopt;
    const std::string marks = recent.asString();
    if (marks.size() > size_t(LearningLog::kRecent) || marks.find_first_not_of("01") != std::string::npos)
        return std::nullopt;
    // A count above kMaxCount is lowered to it and does not make the entry unreadable.
    return LearningLog::Entry{item.asString(), int(game.asInt()), std::min(right.asInt(), LearningLog::kMaxCount),
                              std::min(wrong.asInt(), LearningLog::kMaxCount), marks, int(last.asInt())};
}

Value valueOf(const LearningLog::Entry& e) {
    Value v;
    v.set("item", e.item);
    v.set("game", e.game);
    v.set("right", e.right);
    v.set("wrong", e.wrong);
    v.set("recent", e.recent);
    v.set("last", e.lastDay);
    return v;
}

}  // namespace

// After a false return the vectors may still hold the parts read before the bad one, so a caller
// that keeps them has to clear them, as open() does.
bool LearningLog::read(const engine::Value& stored, std::vector<Entry>& entries, std::vector<Day>& days) {
    entries.clear();
    days.clear();
    // Everything or nothing: a form with one bad part was not written by us as it stands.
    if (!stored.isMap() || !stored["entries"].isList() || !stored["days"].isList()) return false;
    if (stored["entries"].asList().size() > size_t(kMaxEntries) || stored["days"].asList().size() > size_t(kDays))
        return false;
    for (const Value& v : stored["entries"].asList()) {
        auto e = entryFrom(v);
        if (!e) return false;
        entries.push_back(std::move(*e));
    }
    for (const Value& v : stored["days"].asList()) {
        if (!v.isMap() || !v["day"].isInt() || !wholeAtLeastZero(v["seconds"])) return false;
        days.push_back({int(v["day"].asInt()), std::min(v["seconds"].asInt(), kMaxCount)});
    }
    return true;
}

// Runs the same parse into throwaway vectors, so that what counts as readable cannot drift from
// what open() can load.
bool LearningLog::readable(const engine::Value& stored) {
    std::vector<Entry> entries;
    std::vector<Day> days;
    return read(stored, entries, days);
}

void LearningLog::open(SaveRetriveLocalStorage& storage, Clock clock) {
    storage_ = &storage;
    clock_ = std::move(clock);
    // Time is counted from here; without this the first booking would measure from an unrelated
    // moment.
    booked_ = clock_.seconds();
    // The store refuses a form read() cannot use: it reads the second slot instead, or nothing.
    const auto stored = storage.store().read(kKey);
    if (!stored || !read(*stored, entries_, days_)) {
        entries_.clear();
        days_.clear();
    }
}

const LearningLog::Entry* LearningLog::find(const std::string& item, int game) const {
    for (const auto& e : entries_)
        if (e.game == game && e.item == item) return &e;
    return nullptr;
}

// Takes the pair's entry out of the list, updates it and appends it again. That keeps the list
// ordered by latest answer, which is what lets the front entry be dropped when a new pair finds
// the list full. A known pair never pushes another out.
void LearningLog::answer(const std::string& item, int game, bool right) {
    if (!storage_ || item.empty() || item.size() > kMaxItemBytes) return;
    bookTime();
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.game == game && e.item == item; });
    Entry e;
    if (it != entries_.end()) {
        e = std::move(*it);
        entries_.erase(it);
    } else {
        e.item = item;
        e.game = game;
        // The pair answered longest ago gives way.
        if (entries_.size() >= size_t(kMaxEntries)) entries_.erase(entries_.begin());
    }
    // Refers into e, so the count has to be raised before e is moved into the list.
    int64_t& count = right ? e.right : e.wrong;
    count = std::min(count + 1, kMaxCount);
    e.recent.push_back(right ? '1' : '0');
    // The newest mark is at the end, so the surplus is cut from the front.
    if (e.recent.size() > size_t(kRecent)) e.recent.erase(0, e.recent.size() - size_t(kRecent));
    e.lastDay = clock_.day();
    entries_.push_back(std::move(e));
}

void LearningLog::bookTime() {
    if (!storage_) return;
    const double now = clock_.seconds();
    const double spent = now - booked_;
    // Moved on even when the clock has gone backwards, so that later spans are measured from the
    // new reading.
    booked_ = now;
    // Rounds to the nearest second, 12.6 becoming 13. The whole span goes to the current day, even
    // if it began before midnight.
    if (spent > 0) addSeconds(clock_.day(), int64_t(spent + 0.5));
}

void LearningLog::addSeconds(int day, int64_t seconds) {
    auto it = std::find_if(days_.begin(), days_.end(), [&](const Day& d) { return d.day == day; });
    if (it != days_.end()) it->seconds = std::min(it->seconds + seconds, kMaxCount);
    else days_.push_back({day, seconds});
    // The trimming at the end takes days from the front, so it relies on this order to drop the
    // earliest.
    std::sort(days_.begin(), days_.end(), [](const Day& a, const Day& b) { return a.day < b.day; });
    // The last kDays days up to today; a day after today (the device's date set back) is kept
    // only while it is among the kDays latest.
    std::erase_if(days_, [&](const Day& d) { return d.day <= day - kDays; });
    if (days_.size() > size_t(kDays)) days_.erase(days_.begin(), days_.end() - kDays);
}

void LearningLog::save() {
    if (!storage_) return;
    // Has to precede the building of the lists, or the seconds since the last booking would be
    // left out of what is written.
    bookTime();
    // The value is built from copies, so entries_ and days_ can go on changing while the store
    // writes it.
    engine::ValueList entries, days;
    for (const auto& e : entries_) entries.push_back(valueOf(e));
    for (const auto& d : days_) {
        Value v;
        v.set("day", d.day);
        v.set("seconds", d.seconds);
        days.push_back(std::move(v));
    }
    Value log;
    log.set("entries", std::move(entries));
    log.set("days", std::move(days));
    // Up to some tens of kilobytes: written on the store's own thread, in its turn.
    storage_->store().writeSoon(kKey, std::move(log));
}
