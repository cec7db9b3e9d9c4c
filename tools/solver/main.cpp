// klondike_solver: proves deals winnable and builds the card library table.
//
//   klondike_solver --deals FILE.json [--max-moves M] [--draw-three-too]
//   klondike_solver --generate N --seed S --max-moves M [--out FILE.json]
//   klondike_solver --deal "C1,C2,..." [--draw 3]
//   klondike_solver --share N --seed S [--draw 3]
//   klondike_solver --share N --seed S --after-moves K --seconds T --timing
//   klondike_solver --deals FILE.json --after-moves K --seconds T --timing

#include "BatchSolver.h"
#include "CardLibraryFile.h"
#include "DealShuffler.h"
#include "RandomPlay.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sys/resource.h>
#include <thread>

namespace {

using namespace solver;

// The command line's choices. The initial values are the defaults, some of which the help text
// prints; main fills in the rest before it hands the whole set, read only, to one of the modes.
struct Options {
    std::string dealsFile;
    std::string singleDeal;
    int generate = 0;
    int share = 0;
    std::uint64_t seed = 20240611;
    std::string out;
    int drawCount = 1;
    GameMode mode = GameMode::Level;
    bool drawThreeToo = false;
    bool printMoves = false;
    bool timing = false;
    // Read only by Timing, as is `joker`; the other reports ignore both.
    bool listTables = false;
    int afterMoves = 0;
    bool joker = false;
    // Zero or less asks for one thread per core. Main replaces it before a mode runs, so the modes
    // see at least 1.
    int threads = 0;
    SolverLimits limits;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Takes its own copy to sort, so the caller's order is kept. For an even count the median is the
// upper of the two middle values: 3, 5, 8, 9 gives 8. The empty case must return before front()
// and back() are used.
std::string Spread(std::vector<int> values)
{
    if (values.empty()) return "none";
    std::sort(values.begin(), values.end());
    return "min " + std::to_string(values.front()) + ", median " + std::to_string(values[values.size() / 2]) +
           ", max " + std::to_string(values.back());
}

// Integer division rounds each value down to the start of its bucket: with width 10, 87 becomes 80
// and is counted under "80-89". The map sorts the buckets, and a bucket without values gets no
// line. `width` must not be zero.
std::string Histogram(const std::vector<int>& values, int width)
{
    std::map<int, int> buckets;
    for (const int value : values) ++buckets[value / width * width];
    std::string text;
    for (const auto& [from, count] : buckets) {
        text += "  " + std::to_string(from) + "-" + std::to_string(from + width - 1) + ": " + std::to_string(count) + "\n";
    }
    return text;
}

// The counts are printed for a solvable deal only, since the other verdicts leave them at zero. A
// solution that failed its replay has the verdict Unknown, so it reads "unknown FAULT: " and the
// reason.
std::string Outcome(const Solution& solution)
{
    std::string text = VerdictName(solution.verdict);
    if (solution.verdict == Verdict::Solvable) {
        text += " moves=" + std::to_string(solution.movesWithAutoComplete) + " steps=" + std::to_string(solution.steps);
    }
    if (!solution.error.empty()) text += " FAULT: " + solution.error;
    return text;
}

// When a replay was refused, the list holds the moves accepted before that point, and the closing
// auto-complete line is left out because the win was not reached.
void PrintMoves(const Solution& solution)
{
    int number = 0;
    for (const Move& move : solution.moves) std::printf("  %3d %s\n", ++number, move.Describe().c_str());
    if (solution.verdict == Verdict::Solvable) std::printf("  auto-complete\n");
}

// The limit is held against the counter after auto-complete, not against `steps`: with a limit of
// 120, a deal that turns its last card up at 90 steps but finishes at 125 moves fails. Without a
// limit, any solvable deal passes.
bool WithinLimit(const Solution& solution, const SolverLimits& limits)
{
    return solution.verdict == Verdict::Solvable &&
           (limits.maxMoves == 0 || solution.movesWithAutoComplete <= limits.maxMoves);
}

// Returns 2 for a deal that cannot be parsed, 0 for a solution within the limit and 1 for
// everything else, so an undecided deal and a lost one give the same exit code.
int SolveOne(const Options& options)
{
    Deal deal;
    std::string error;
    if (!Deal::Parse(options.singleDeal, deal, error)) {
        std::fprintf(stderr, "bad deal: %s\n", error.c_str());
        return 2;
    }
    Solver solver(options.limits);
    const Solution solution = solver.Solve(deal, options.drawCount, options.mode);
    std::printf("%s nodes=%llu seconds=%.2f\n", Outcome(solution).c_str(),
        static_cast<unsigned long long>(solution.nodes), solution.seconds);
    PrintMoves(solution);
    return WithinLimit(solution, options.limits) ? 0 : 1;
}

// An empty set gives 0 instead of a division by zero. Multiplying by 100.0 first keeps the
// division in floating point: 3 of 8 is 37.5.
double Percent(int part, std::size_t whole) { return whole == 0 ? 0 : 100.0 * part / static_cast<double>(whole); }

// The time to a verdict over every table, an undecided one counted at the
// time it was given up at, so the figures cover the tables that beat the limit too.
double Quantile(std::vector<double> seconds, double share)
{
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    // The position is cut down to a whole index: for ten times a share of 0.5 picks index 5, the
    // sixth fastest. The cap keeps a share of 1 on the last element instead of one past it.
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(share * static_cast<double>(seconds.size())))];
}

// How quickly the deals, each after `afterMoves` random moves, get a verdict:
// the counts, the share decided within 0.1 s and 1 s, the median and ninetieth
// percentile time, and the memory the searches took at most.
int Timing(const Options& options, const std::vector<Deal>& deals, const std::string& what)
{
    // With --share the same seed also starts the shuffler. The XOR gives this generator a
    // different starting value, and one that repeats from run to run for the same --seed.
    std::mt19937_64 random(options.seed ^ 0x9E3779B97F4A7C15ULL);
    std::vector<RulesBoard> tables;
    for (const Deal& deal : deals) {
        RulesBoard table = PlayRandomMoves(RulesBoard(deal, options.drawCount, options.mode), options.afterMoves, random);
        if (options.joker) {
            // The joker where the game's prop lays it: on column 0.
            KlondikeBoard board = table.Table();
            // The joker goes on top of the column, after the random moves, so it played no part in
            // them. The board is a copy, which is why the table has to be rebuilt from it and from
            // the unchanged stock.
            board.columns[0].push_back(RulesCard::Joker());
            table = RulesBoard(board, table.Stock(), options.drawCount, options.mode);
        }
        tables.push_back(table);
    }
    BatchSolver batch(options.limits, options.threads);
    const auto results = batch.SolveAll(tables, options.drawCount, options.mode);
    int won = 0, lost = 0, undecided = 0, within100ms = 0, within1s = 0, faults = 0;
    std::size_t peakBytes = 0;
    std::vector<double> seconds;
    // The flag is part of the loop condition, so without --list nothing is printed per table.
    for (std::size_t row = 0; options.listTables && row < results.size(); ++row) {
        // After random moves the dealt card group no longer describes the table that was searched,
        // so that column is left blank.
        std::printf("%zu %s %.2f ms %s\n", row, VerdictName(results[row].verdict), 1000 * results[row].seconds,
            options.afterMoves == 0 ? deals[row].ToCardGroup().c_str() : "");
    }
    for (const Solution& solution : results) {
        // Too-long and unknown both count as undecided: the first says only that no win lies
        // within the move limit. The sums below add each condition as 0 or 1.
        const bool decided = solution.verdict == Verdict::Solvable || solution.verdict == Verdict::Unsolvable;
        won += solution.verdict == Verdict::Solvable;
        lost += solution.verdict == Verdict::Unsolvable;
        undecided += !decided;
        within100ms += decided && solution.seconds < 0.1;
        within1s += decided && solution.seconds < 1.0;
        faults += !solution.error.empty();
        peakBytes = std::max(peakBytes, solution.peakBytes);
        seconds.push_back(solution.seconds);
    }
    // This covers the whole process with all its threads, unlike `peakBytes`, which is the largest
    // single search. Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s, draw %d, %s game, after %d random moves, %g s per table: won %d, lost %d, undecided %d\n",
        what.c_str(), options.drawCount, options.mode == GameMode::Free ? "free" : "level", options.afterMoves,
        options.limits.maxSeconds, won, lost, undecided);
    std::printf("  decided within 0.1 s: %.1f %%, within 1 s: %.1f %%\n", Percent(within100ms, results.size()),
        Percent(within1s, results.size()));
    std::printf("  time to verdict: median %.2f ms, p90 %.1f ms\n", 1000 * Quantile(seconds, 0.5),
        1000 * Quantile(seconds, 0.9));
    std::printf("  search memory at most %.1f MiB per table; process peak %.1f MiB over %d threads\n",
        static_cast<double>(peakBytes) / (1 << 20), static_cast<double>(usage.ru_maxrss) / 1024, options.threads);
    if (faults > 0) std::printf("%d solver faults\n", faults);
    // Lost and undecided tables are ordinary results here; only a solution carrying an error
    // changes the exit code.
    return faults == 0 ? 0 : 3;
}

// One shuffler serves the whole list. A new one for each deal would start again from the same
// seed.
std::vector<Deal> ShuffledDeals(const Options& options)
{
    DealShuffler shuffler(options.seed);
    std::vector<Deal> deals;
    for (int index = 0; index < options.share; ++index) deals.push_back(Deal::FromDeck(shuffler.NextDeck()));
    return deals;
}

// Rows, deals, parse errors and results are parallel lists joined by index, so no step may drop or
// reorder an element. Returns 2 when the input cannot be used, 1 when a deal is not proven
// winnable within the limits, and 0 otherwise.
int CheckDeals(const Options& options)
{
    std::vector<CardLibraryRow> rows;
    std::string error;
    if (!CardLibraryFile::Read(options.dealsFile, rows, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<Deal> deals(rows.size());
    std::vector<std::string> parseErrors(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // A deal that does not parse leaves an empty one in its place, so later rows keep their
        // index. The report recognises such a row by its error text, not by the deal.
        if (!Deal::Parse(rows[index].cardGroup, deals[index], parseErrors[index])) deals[index] = Deal{};
    }

    // Giving --after-moves is enough to choose the timing report. There a single bad deal ends the
    // run, whereas the usual report counts it and goes on.
    if (options.timing || options.afterMoves > 0) {
        for (const std::string& parseError : parseErrors) {
            if (!parseError.empty()) {
                std::fprintf(stderr, "bad deal: %s\n", parseError.c_str());
                return 2;
            }
        }
        return Timing(options, deals, std::to_string(deals.size()) + " deals of the table");
    }
    const auto started = std::chrono::steady_clock::now();
    BatchSolver batch(options.limits, options.threads);
    // Solved with the --draw setting, so despite the name these are draw-three results when that
    // is 3.
    const auto drawOne = batch.SolveAll(deals, options.drawCount, options.mode);
    // Stays empty without --draw-three-too, so each use below has to test the flag before indexing
    // it.
    std::vector<Solution> drawThree;
    if (options.drawThreeToo) drawThree = batch.SolveAll(deals, 3, options.mode);

    std::map<std::string, int> verdicts;
    std::vector<int> moves;
    std::vector<int> steps;
    int failures = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        std::string line = "row " + std::to_string(index + 1) + " id " + std::to_string(rows[index].templateId) + ": ";
        if (!parseErrors[index].empty()) {
            line += "bad deal: " + parseErrors[index];
            ++failures;
            ++verdicts["bad"];
        } else {
            const Solution& solution = drawOne[index];
            line += Outcome(solution);
            ++verdicts[VerdictName(solution.verdict)];
            if (solution.verdict == Verdict::Solvable) {
                moves.push_back(solution.movesWithAutoComplete);
                steps.push_back(solution.steps);
            }
            // Lost, too-long and unknown deals all count as failures. The draw-three result is
            // shown beside them but affects neither this count nor the exit code.
            if (!WithinLimit(solution, options.limits)) ++failures;
            if (options.drawThreeToo) line += " | draw three: " + Outcome(drawThree[index]);
        }
        std::printf("%s\n", line.c_str());
        if (options.printMoves && parseErrors[index].empty()) PrintMoves(drawOne[index]);
    }
    std::printf("%zu deals in %.1f s:", rows.size(), Seconds(started));
    for (const auto& [name, count] : verdicts) std::printf(" %s %d", name.c_str(), count);
    std::printf("\nmoves with auto-complete: %s\nsteps until every card is face up: %s\n", Spread(moves).c_str(),
        Spread(steps).c_str());
    if (options.drawThreeToo) {
        int solvable = 0;
        for (const auto& solution : drawThree) solvable += solution.verdict == Verdict::Solvable;
        std::printf("draw three: %d of %zu proven solvable\n", solvable, rows.size());
    }
    if (failures > 0) std::printf("%d deals are not proven winnable within the limits\n", failures);
    return failures == 0 ? 0 : 1;
}

// Shuffles and solves in chunks and keeps the deals won within the limit until there are enough.
// The loop ends on the count or on a solver fault, so the run takes longer the fewer deals pass. A
// fault returns 3 before any table is written, and a failed write returns 2.
int Generate(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    DealShuffler shuffler(options.seed);
    BatchSolver batch(options.limits, options.threads);
    // With 4 threads a chunk is 32 deals. A chunk is solved completely before any of it is taken,
    // so several deals per thread leave the workers less idle at its end.
    const std::size_t chunk = std::max(options.threads, 1) * 8;

    std::vector<CardLibraryRow> rows;
    std::vector<int> moves;
    std::vector<int> steps;
    std::map<std::string, int> verdicts;
    int tried = 0;
    while (static_cast<int>(rows.size()) < options.generate) {
        std::vector<Deal> deals;
        for (std::size_t index = 0; index < chunk; ++index) deals.push_back(Deal::FromDeck(shuffler.NextDeck()));
        const auto results = batch.SolveAll(deals, options.drawCount, options.mode);
        // Taken in shuffle order, so the table does not depend on the thread count.
        for (std::size_t index = 0; index < deals.size() && static_cast<int>(rows.size()) < options.generate; ++index) {
            // Counts only the candidates looked at. Once enough are kept, the rest of the last
            // chunk is solved but dropped, so the chunk size does not show in this total.
            ++tried;
            const Solution& solution = results[index];
            if (!solution.error.empty()) {
                std::fprintf(stderr, "solver fault on candidate %d: %s\n", tried, solution.error.c_str());
                return 3;
            }
            // A deal within the limit is tallied as "kept" and the others under their verdict's
            // name, so the tallies add up to `tried`.
            ++verdicts[WithinLimit(solution, options.limits) ? "kept" : VerdictName(solution.verdict)];
            if (!WithinLimit(solution, options.limits)) continue;
            // The size is read before the row is added, so the first value numbers the kept deals
            // from 1 without gaps, whatever was skipped between them.
            rows.push_back({static_cast<int>(rows.size()) + 1, 1, "Simple", deals[index].ToCardGroup()});
            moves.push_back(solution.movesWithAutoComplete);
            steps.push_back(solution.steps);
        }
        // Progress and the closing summary go to standard error, so that standard output holds
        // nothing but the table and can be redirected. The carriage return rewrites the same line
        // after each chunk.
        std::fprintf(stderr, "\r%zu of %d deals kept from %d shuffles", rows.size(), options.generate, tried);
    }
    std::fprintf(stderr, "\n");

    const std::string table = CardLibraryFile::Format(rows);
    if (options.out.empty()) {
        std::fwrite(table.data(), 1, table.size(), stdout);
    } else {
        std::ofstream file(options.out, std::ios::binary);
        file << table;
        // A stream that failed to open stays failed through the write, so this one test covers
        // that case too.
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
            return 2;
        }
    }
    std::fprintf(stderr, "%zu deals from %d shuffles in %.1f s (", rows.size(), tried, Seconds(started));
    for (const auto& [name, count] : verdicts) std::fprintf(stderr, " %s %d", name.c_str(), count);
    std::fprintf(stderr, " )\nmoves with auto-complete: %s\n%s", Spread(moves).c_str(), Histogram(moves, 10).c_str());
    std::fprintf(stderr, "steps until every card is face up: %s\n%s", Spread(steps).c_str(), Histogram(steps, 10).c_str());
    return 0;
}

// The winnable share of N shuffled deals with no move limit, with its 95 %
// Wilson interval counted over the deals the search decided, and the share decided.
int Share(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Deal> deals = ShuffledDeals(options);
    if (options.timing || options.afterMoves > 0) {
        return Timing(options, deals, std::to_string(deals.size()) + " shuffled deals (seed " + std::to_string(options.seed) + ")");
    }
    BatchSolver batch(options.limits, options.threads);
    const auto results = batch.SolveAll(deals, options.drawCount, options.mode);
    std::map<std::string, int> verdicts;
    int faults = 0;
    for (const Solution& solution : results) {
        ++verdicts[VerdictName(solution.verdict)];
        faults += !solution.error.empty();
    }
    // Indexing the map adds a missing name with a count of 0, so the line printed below shows
    // "solvable 0" or "unsolvable 0" as well. The names must match those VerdictName returns.
    const int won = verdicts["solvable"];
    const int decided = won + verdicts["unsolvable"];
    std::printf("%d deals, draw %d, in %.1f s:", options.share, options.drawCount, Seconds(started));
    for (const auto& [name, count] : verdicts) std::printf(" %s %d", name.c_str(), count);
    std::printf("\n");
    // With nothing decided there is no share to estimate, and the formulas would divide by zero.
    if (decided > 0) {
        const double n = decided;
        const double p = won / n;
        const double z = 1.96;
        // The Wilson centre is pulled from the plain share towards one half, more strongly the
        // fewer deals were decided. For 80 won of 100, p is 0.8, the centre about 0.789 and the
        // half width about 0.078, which prints as 71.1-86.7 %.
        const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
        const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
        // The last figure treats every undecided deal as not won. With 200 deals, 90 won and 60
        // lost, it prints 60 % winnable of the decided, 75 % decided and at least 45 % of all.
        std::printf("winnable %.1f %% of decided deals (95 %% interval %.1f-%.1f %%); decided %.1f %%; "
                    "at least %.1f %% of all deals winnable\n",
            100 * p, 100 * (centre - half), 100 * (centre + half), 100.0 * decided / options.share,
            100.0 * won / options.share);
    }
    if (faults > 0) std::printf("%d solver faults\n", faults);
    return faults == 0 ? 0 : 3;
}

}  // namespace

// Parses the command line, turns the values that need converting into their final form, and
// returns the exit code of the one mode chosen. With no mode given, or a count of zero or less, it
// prints the help to standard error and returns 2.
int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Proves Klondike deals winnable under the game's rules and builds the card library table."};
    auto* deals = app.add_option("--deals", options.dealsFile, "check every deal of a card library table");
    auto* generate = app.add_option("--generate", options.generate, "shuffle until N deals are proven winnable");
    auto* single = app.add_option("--deal", options.singleDeal, "solve one card group and list its moves");
    auto* share = app.add_option("--share", options.share, "winnable share of N shuffled deals, no move limit");
    // CLI11 applies an exclusion in both directions, so these six calls cover every pair of the
    // four modes.
    deals->excludes(generate)->excludes(single)->excludes(share);
    generate->excludes(single)->excludes(share);
    single->excludes(share);
    // capture_default_str takes the variable's value at this moment for the help text, so defaults
    // must be set before their option is added.
    app.add_option("--seed", options.seed, "shuffle seed for --generate and --share")->capture_default_str();
    app.add_option("--max-moves", options.limits.maxMoves,
        "longest accepted solution: the move counter after auto-complete, stock taps included (0: any)");
    app.add_option("--out", options.out, "where --generate writes the table (default: standard output)");
    app.add_option("--draw", options.drawCount, "cards per stock tap")->check(CLI::IsMember({1, 3}))->capture_default_str();
    // Held apart because Options stores a GameMode, not a flag; it is turned into one after
    // parsing.
    bool freeGame = false;
    app.add_flag("--free-game", freeGame, "play as a free game: a card goes home by itself after each ace");
    app.add_flag("--draw-three-too", options.drawThreeToo, "with --deals, also try each deal in draw-three");
    app.add_flag("--moves", options.printMoves, "with --deals, list every solution's moves");
    app.add_option("--nodes", options.limits.maxNodes, "positions stored per deal before giving up")->capture_default_str();
    app.add_option("--improve-nodes", options.limits.improveNodes,
        "positions searched after the first solution for a shorter one")->capture_default_str();
    app.add_option("--seconds", options.limits.maxSeconds, "time per deal before giving up (0: none; makes results vary)");
    app.add_flag("--timing", options.timing,
        "with --share or --deals: how quickly each table gets a verdict, instead of the usual report");
    app.add_flag("--list", options.listTables,
        "with --timing: one line per table first: its row, verdict, time and (with no random moves) its card group");
    app.add_option("--after-moves", options.afterMoves,
        "with --share or --deals: play this many random legal moves first (seeded by --seed), then time the verdict");
    app.add_flag("--joker", options.joker, "with --timing: add the joker to column 0 of every table first");
    // Maps the words accepted by --search to the enum; upper and lower case are treated alike.
    std::map<std::string, SearchMode> searchModes{
        {"auto", SearchMode::Auto}, {"verdict", SearchMode::Verdict}, {"shortest", SearchMode::Shortest}};
    app.add_option("--search", options.limits.searchMode,
           "verdict: depth first, first solution; shortest: best first, short solutions; auto: verdict unless "
           "--max-moves is set")
        ->transform(CLI::CheckedTransformer(searchModes, CLI::ignore_case));
    // The option is in MiB while the limit is in bytes. The default is converted here for the help
    // text, and the result is converted back after parsing: 1.5 becomes 1,572,864 bytes.
    double memoryMiB = static_cast<double>(options.limits.memoryBytes) / (1 << 20);
    app.add_option("--memory", memoryMiB, "the verdict search's memory per deal, in MiB")->capture_default_str();
    app.add_option("--threads", options.threads, "worker threads (default: one per core)");
    app.add_option("--weight-cost", options.limits.weights.cost, "search ranking: weight of moves made")->capture_default_str();
    app.add_option("--weight-down", options.limits.weights.faceDown, "search ranking: weight of face-down cards")->capture_default_str();
    app.add_option("--weight-off", options.limits.weights.offFoundation, "search ranking: weight of cards off the foundations")->capture_default_str();
    // This macro returns from main on a parsing error or a request for help, so the lines below
    // see only options that passed their checks.
    CLI11_PARSE(app, argc, argv);

    if (freeGame) options.mode = GameMode::Free;
    options.limits.memoryBytes = static_cast<std::size_t>(memoryMiB * (1 << 20));
    // hardware_concurrency may return 0 when the number of cores is not known; the minimum of 1
    // still gives one worker.
    if (options.threads <= 0) options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!options.dealsFile.empty()) return CheckDeals(options);
    if (!options.singleDeal.empty()) return SolveOne(options);
    if (options.generate > 0) return Generate(options);
    if (options.share > 0) return Share(options);
    std::cerr << app.help();
    return 2;
}
