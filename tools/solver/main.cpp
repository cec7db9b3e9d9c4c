// klondike_solver: proves deals winnable and builds the card library table.
//
//   klondike_solver --deals FILE.json [--max-moves M] [--draw-three-too]
//   klondike_solver --generate N --seed S --max-moves M [--out FILE.json]
//   klondike_solver --deal "C1,C2,..." [--draw 3]
//   klondike_solver --share N --seed S [--draw 3]

#include "BatchSolver.h"
#include "CardLibraryFile.h"
#include "DealShuffler.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace {

using namespace solver;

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
    int threads = 0;
    SolverLimits limits;
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string Spread(std::vector<int> values)
{
    if (values.empty()) return "none";
    std::sort(values.begin(), values.end());
    return "min " + std::to_string(values.front()) + ", median " + std::to_string(values[values.size() / 2]) +
           ", max " + std::to_string(values.back());
}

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

std::string Outcome(const Solution& solution)
{
    std::string text = VerdictName(solution.verdict);
    if (solution.verdict == Verdict::Solvable) {
        text += " moves=" + std::to_string(solution.movesWithAutoComplete) + " steps=" + std::to_string(solution.steps);
    }
    if (!solution.error.empty()) text += " FAULT: " + solution.error;
    return text;
}

void PrintMoves(const Solution& solution)
{
    int number = 0;
    for (const Move& move : solution.moves) std::printf("  %3d %s\n", ++number, move.Describe().c_str());
    if (solution.verdict == Verdict::Solvable) std::printf("  auto-complete\n");
}

bool WithinLimit(const Solution& solution, const SolverLimits& limits)
{
    return solution.verdict == Verdict::Solvable &&
           (limits.maxMoves == 0 || solution.movesWithAutoComplete <= limits.maxMoves);
}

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
        if (!Deal::Parse(rows[index].cardGroup, deals[index], parseErrors[index])) deals[index] = Deal{};
    }

    const auto started = std::chrono::steady_clock::now();
    BatchSolver batch(options.limits, options.threads);
    const auto drawOne = batch.SolveAll(deals, options.drawCount, options.mode);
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

int Generate(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    DealShuffler shuffler(options.seed);
    BatchSolver batch(options.limits, options.threads);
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
            ++tried;
            const Solution& solution = results[index];
            if (!solution.error.empty()) {
                std::fprintf(stderr, "solver fault on candidate %d: %s\n", tried, solution.error.c_str());
                return 3;
            }
            ++verdicts[WithinLimit(solution, options.limits) ? "kept" : VerdictName(solution.verdict)];
            if (!WithinLimit(solution, options.limits)) continue;
            rows.push_back({static_cast<int>(rows.size()) + 1, 1, "Simple", deals[index].ToCardGroup()});
            moves.push_back(solution.movesWithAutoComplete);
            steps.push_back(solution.steps);
        }
        std::fprintf(stderr, "\r%zu of %d deals kept from %d shuffles", rows.size(), options.generate, tried);
    }
    std::fprintf(stderr, "\n");

    const std::string table = CardLibraryFile::Format(rows);
    if (options.out.empty()) {
        std::fwrite(table.data(), 1, table.size(), stdout);
    } else {
        std::ofstream file(options.out, std::ios::binary);
        file << table;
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
    DealShuffler shuffler(options.seed);
    std::vector<Deal> deals;
    for (int index = 0; index < options.share; ++index) deals.push_back(Deal::FromDeck(shuffler.NextDeck()));
    BatchSolver batch(options.limits, options.threads);
    const auto results = batch.SolveAll(deals, options.drawCount, options.mode);
    std::map<std::string, int> verdicts;
    int faults = 0;
    for (const Solution& solution : results) {
        ++verdicts[VerdictName(solution.verdict)];
        faults += !solution.error.empty();
    }
    const int won = verdicts["solvable"];
    const int decided = won + verdicts["unsolvable"];
    std::printf("%d deals, draw %d, in %.1f s:", options.share, options.drawCount, Seconds(started));
    for (const auto& [name, count] : verdicts) std::printf(" %s %d", name.c_str(), count);
    std::printf("\n");
    if (decided > 0) {
        const double n = decided;
        const double p = won / n;
        const double z = 1.96;
        const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
        const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
        std::printf("winnable %.1f %% of decided deals (95 %% interval %.1f-%.1f %%); decided %.1f %%; "
                    "at least %.1f %% of all deals winnable\n",
            100 * p, 100 * (centre - half), 100 * (centre + half), 100.0 * decided / options.share,
            100.0 * won / options.share);
    }
    if (faults > 0) std::printf("%d solver faults\n", faults);
    return faults == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Proves Klondike deals winnable under the game's rules and builds the card library table."};
    auto* deals = app.add_option("--deals", options.dealsFile, "check every deal of a card library table");
    auto* generate = app.add_option("--generate", options.generate, "shuffle until N deals are proven winnable");
    auto* single = app.add_option("--deal", options.singleDeal, "solve one card group and list its moves");
    auto* share = app.add_option("--share", options.share, "winnable share of N shuffled deals, no move limit");
    deals->excludes(generate)->excludes(single)->excludes(share);
    generate->excludes(single)->excludes(share);
    single->excludes(share);
    app.add_option("--seed", options.seed, "shuffle seed for --generate and --share")->capture_default_str();
    app.add_option("--max-moves", options.limits.maxMoves,
        "longest accepted solution: the move counter after auto-complete, stock taps included (0: any)");
    app.add_option("--out", options.out, "where --generate writes the table (default: standard output)");
    app.add_option("--draw", options.drawCount, "cards per stock tap")->check(CLI::IsMember({1, 3}))->capture_default_str();
    bool freeGame = false;
    app.add_flag("--free-game", freeGame, "play as a free game: a card goes home by itself after each ace");
    app.add_flag("--draw-three-too", options.drawThreeToo, "with --deals, also try each deal in draw-three");
    app.add_flag("--moves", options.printMoves, "with --deals, list every solution's moves");
    app.add_option("--nodes", options.limits.maxNodes, "positions stored per deal before giving up")->capture_default_str();
    app.add_option("--improve-nodes", options.limits.improveNodes,
        "positions searched after the first solution for a shorter one")->capture_default_str();
    app.add_option("--seconds", options.limits.maxSeconds, "time per deal before giving up (0: none; makes results vary)");
    app.add_option("--threads", options.threads, "worker threads (default: one per core)");
    app.add_option("--weight-cost", options.limits.weights.cost, "search ranking: weight of moves made")->capture_default_str();
    app.add_option("--weight-down", options.limits.weights.faceDown, "search ranking: weight of face-down cards")->capture_default_str();
    app.add_option("--weight-off", options.limits.weights.offFoundation, "search ranking: weight of cards off the foundations")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (freeGame) options.mode = GameMode::Free;
    if (options.threads <= 0) options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!options.dealsFile.empty()) return CheckDeals(options);
    if (!options.singleDeal.empty()) return SolveOne(options);
    if (options.generate > 0) return Generate(options);
    if (options.share > 0) return Share(options);
    std::cerr << app.help();
    return 2;
}
