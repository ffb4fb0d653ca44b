/*
 * Plays 2048 on a plain array, with no drawing. A caller applies swipe, adds a tile with newTile
 * if something moved, then asks stuck whether a further swipe could change anything. cellOf maps
 * the four directions onto one walk along a line, so swipe needs a single loop. The score that
 * join keeps is the largest tile joined in this game, not a sum.
 */
#include "states/A2048Rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Cell k of line i, counted from the edge the swipe points to (k = 0 at that edge).
std::pair<int, int> cellOf(A2048Rules::Direction d, int line, int k) {
    // For Right, k = 0 is column 3 and k = 1 is column 2.
    constexpr int last = A2048Rules::kSize - 1;
    switch (d) {
        case A2048Rules::Direction::Left: return {line, k};
        case A2048Rules::Direction::Right: return {line, last - k};
        case A2048Rules::Direction::Up: return {k, line};
        case A2048Rules::Direction::Down: return {last - k, line};
    }
    return {line, k};
}

}  // namespace

A2048Rules::A2048Rules() { clear(); }

void A2048Rules::clear() {
    for (auto& row : boardLogic) row.fill(kEmpty);
    scoreNowNumber = kStartScore;
}

void A2048Rules::join(int value, SwipeResult& r) {
    if (value <= scoreNowNumber) return;
    scoreNowNumber = value;
    if (value > topScoreNumber) {
        topScoreNumber = value;
        r.newRecord = true;
    }
}

A2048Rules::SwipeResult A2048Rules::swipe(Direction d) {
    SwipeResult r;
    for (int line = 0; line < kSize; ++line) {
        // Starts at 1 because the tile at the edge has nowhere to go; nearer tiles go first to
        // make room for those behind.
        for (int k = 1; k < kSize; ++k) {
            auto [fromRow, fromColumn] = cellOf(d, line, k);
            int p = k;
            bool joined = false;
            // The look towards d is repeated from each cell the tile moves into; a tile made by a
            // join earlier in this swipe may be joined again.
            while (p > 0) {
                auto [row, column] = cellOf(d, line, p);
                auto [nRow, nColumn] = cellOf(d, line, p - 1);
                int& cell = boardLogic[row][column];
                int& next = boardLogic[nRow][nColumn];
                if (cell != kEmpty && next == cell) {
                    next = cell * 2;
                    cell = kEmpty;
                    r.moved = true;
                    join(next, r);
                    joined = true;
                    --p;
                    // A join ends this tile's turn, so 2 2 2 2 becomes 4 4 and not 8. A later tile
                    // may still join the result: 2 2 4 becomes 8.
                    break;
                }
                if (next != kEmpty) break;
                if (cell != kEmpty) r.moved = true;
                next = cell;
                cell = kEmpty;
                --p;
            }
            if (p != k && boardLogic[fromRow][fromColumn] == kEmpty) {
                auto [toRow, toColumn] = cellOf(d, line, p);
                // An empty cell "moving" into empty ones changes nothing and shows nothing.
                if (boardLogic[toRow][toColumn] != kEmpty)
                    r.moves.push_back({fromRow, fromColumn, toRow, toColumn, joined});
            }
        }
    }
    return r;
}

A2048Rules::Placed A2048Rules::newTile(const RandomSource& random) {
    std::vector<std::pair<int, int>> empty;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (boardLogic[row][column] == kEmpty) empty.push_back({row, column});
    if (empty.empty()) return {-1, -1, 0};
    // With 5 empty cells, 0.5 gives index 2, the third in row order. The next line's clamp covers
    // a random value of exactly 1.
    const auto index = size_t(std::floor(random() * double(empty.size())));
    const auto [row, column] = empty[index < empty.size() ? index : empty.size() - 1];
    const int value = random() < kFourBelow ? 4 : 2;
    boardLogic[row][column] = value;
    return {row, column, value};
}

bool A2048Rules::full() const {
    for (const auto& row : boardLogic)
        for (int v : row)
            if (v == kEmpty) return false;
    return true;
}

bool A2048Rules::stuck(const Board& b) {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const int v = b[row][column];
            if (v == kEmpty) return false;
            // Looking right and down is enough, as each neighbouring pair is met from its left or
            // upper cell.
            if (column + 1 < kSize && b[row][column + 1] == v) return false;
            if (row + 1 < kSize && b[row + 1][column] == v) return false;
        }
    return true;
}

std::optional<A2048Rules::Direction> A2048Rules::readSwipe(float dx, float dy, float t) {
    // Sideways is tested first, so with t = 100 a move of 150 right and 300 down reads as Right.
    // Exactly t is not yet a swipe.
    if (dx < -t) return Direction::Left;
    if (dx > t) return Direction::Right;
    if (dy > t) return Direction::Down;
    if (dy < -t) return Direction::Up;
    return std::nullopt;
}

A2048Rules::Layout A2048Rules::layout(float stageW, float stageH) {
    Layout l{};
    l.side = std::min(0.8f * stageW, 0.88f * stageH);
    l.gap = 0.02376f * l.side;
    // Four cells and five gaps fill the side: on a 1000 x 600 stage, side 528, gap about 12.5,
    // cell about 116.3.
    l.cell = (l.side - 5 * l.gap) / 4;
    l.left = (stageW - l.side) / 2;
    l.top = (0.9f * stageH - l.side) / 2;
    return l;
}
