#include "platform/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng {
namespace {

class SdlFont final : public Font {
public:
    explicit SdlFont(TTF_Font* font) : font_(font) {}
    ~SdlFont() override {
        // After TTF_Quit a font can no longer be closed; the process is ending then anyway.
        if (TTF_WasInit()) TTF_CloseFont(font_);
    }
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    bool HasGlyph(char32_t cp) const override { return TTF_GlyphIsProvided32(font_, cp) != 0; }

    int Width(const std::string& utf8) const override {
        int w = 0;
        if (utf8.empty() || TTF_SizeUTF8(font_, utf8.c_str(), &w, nullptr) != 0) return 0;
        return w;
    }

    int Ascent() const override { return TTF_FontAscent(font_); }
    int Descent() const override { return TTF_FontDescent(font_); }
    int LineSkip() const override { return TTF_FontLineSkip(font_); }

    GlyphCoverage Render(const std::string& utf8) const override {
        GlyphCoverage coverage;
        SDL_Surface* run = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!run) return coverage;
        // Blended runs are white throughout; their alpha is the coverage.
        const int shift = run->format->Ashift;
        coverage.width = run->w;
        coverage.height = run->h;
        coverage.alpha.resize(static_cast<std::size_t>(run->w) * static_cast<std::size_t>(run->h));
        for (int y = 0; y < run->h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run->pixels) + y * run->pitch);
            std::uint8_t* out = coverage.alpha.data() + static_cast<std::ptrdiff_t>(y) * run->w;
            for (int x = 0; x < run->w; ++x) out[x] = static_cast<std::uint8_t>((in[x] >> shift) & 0xFF);
        }
        SDL_FreeSurface(run);
        return coverage;
    }

private:
    TTF_Font* font_;
};

bool EnsureTtf(std::string& error) {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    error = std::string("the font renderer could not start: ") + TTF_GetError();
    return false;
}

}  // namespace

std::shared_ptr<Font> SdlFontRasterizer::Open(const std::filesystem::path& file, int index, int pixelSize,
                                              bool emboldened, std::string& error) {
    if (!EnsureTtf(error)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(file.string().c_str(), pixelSize, index);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (emboldened) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return std::make_shared<SdlFont>(font);
}

}  // namespace eng
