// What holding pictures at the window's size costs at start-up: a card face read from the
// game's content, and the same card reduced to its size in a 425-pixel-wide window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/PictureCodec.h"
#include "platform/render/PictureScaler.h"
#include "platform/resources/Resources.h"
#include "platform/setup/SdlBackends.h"

namespace {

std::vector<std::uint8_t> CardFile() {
    eng::InstallSdlBackends();
    const auto file = eng::Resources::DefaultRoot() / "Skin/CardUp/CardUpSkin_1/H12_1.png";
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DecodeCardPicture(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = CardFile();
    std::string error;
    for (auto _ : state) {
        eng::PixelImage pixels = eng::PictureCodec::Installed().Decode(bytes.data(), bytes.size(), error);
        if (pixels.empty()) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeCardPicture)->Unit(benchmark::kMicrosecond);

// 425 / 1080 screen pixels per layout unit over two texels per unit.
void BM_ReduceCardPictureForASmallWindow(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = CardFile();
    std::string error;
    const eng::PixelImage card = eng::PictureCodec::Installed().Decode(bytes.data(), bytes.size(), error);
    if (card.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const float scale = 425.0f / 1080.0f / 2.0f;
    const int width = static_cast<int>(std::lround(card.width() * scale));
    const int height = static_cast<int>(std::lround(card.height() * scale));
    for (auto _ : state) {
        eng::PixelImage reduced = eng::PictureScaler::ScaleDown(card.Copy(), width, height);
        benchmark::DoNotOptimize(reduced.data());
    }
    state.counters["texels_in"] = static_cast<double>(card.width()) * card.height();
    state.counters["texels_out"] = static_cast<double>(width) * height;
}
BENCHMARK(BM_ReduceCardPictureForASmallWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
