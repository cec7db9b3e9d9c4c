#include "platform/sdl/SdlFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <mutex>

namespace eng {
namespace {

// A font file mapped into memory, shared by every size opened from it. Read from a file,
// the font renderer seeks and reads the file for every glyph it loads, and a label
// fitted to its box loads its glyphs again at each size it tries; mapped, the glyphs are
// read from memory (and only the pages read count towards the process).
class MappedFile {
public:
    static std::shared_ptr<MappedFile> Open(const std::filesystem::path& file) {
        static std::mutex mutex;
        static std::map<std::filesystem::path, std::weak_ptr<MappedFile>> open;
        const std::lock_guard<std::mutex> lock(mutex);
        if (auto shared = open[file].lock()) return shared;
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat facts {};
        void* data = MAP_FAILED;
        if (::fstat(fd, &facts) == 0 && facts.st_size > 0) {
            data = ::mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (data == MAP_FAILED) return nullptr;
        auto shared = std::shared_ptr<MappedFile>(new MappedFile(data, static_cast<std::size_t>(facts.st_size)));
        open[file] = shared;
        return shared;
    }
    ~MappedFile() { ::munmap(data_, size_); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    void* data_;
    std::size_t size_;
};

class SdlFont final : public Font {
public:
    // `file` holds the font's bytes for as long as the font reads them; null when the
    // font reads its own file.
    SdlFont(TTF_Font* font, std::shared_ptr<MappedFile> file) : font_(font), file_(std::move(file)) {}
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
    std::shared_ptr<MappedFile> file_;  // let go after the destructor has closed the font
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
    std::shared_ptr<MappedFile> mapped = MappedFile::Open(file);
    TTF_Font* font = nullptr;
    if (mapped && mapped->size() <= static_cast<std::size_t>(INT_MAX)) {
        if (SDL_RWops* bytes = SDL_RWFromConstMem(mapped->data(), static_cast<int>(mapped->size()))) {
            font = TTF_OpenFontIndexRW(bytes, 1, pixelSize, index);
        }
    }
    if (!font) {
        mapped.reset();
        font = TTF_OpenFontIndex(file.string().c_str(), pixelSize, index);
    }
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (emboldened) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return std::make_shared<SdlFont>(font, std::move(mapped));
}

}  // namespace eng
