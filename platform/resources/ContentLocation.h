#pragma once
// Where the game's own content folder lies. It is worked out from where the running
// program lies, so that an installed tree finds its content wherever it was put (a
// staging folder, a package, a moved prefix) without any setting, and a program in the
// build tree finds the content gathered next to it.
#include <filesystem>
#include <vector>

namespace eng {

class ContentLocation {
public:
    // The folder holding the running program; the working folder when that cannot be read.
    static std::filesystem::path ExecutableDir();

    // The folders tried, first to last, for a program that lies in `executableDir`:
    //   executableDir/content                    a program in the build tree, next to
    //                                            the content the build gathers
    //   executableDir/../share/klondike/content  an installed prefix, wherever it lies now
    //   the build tree's content folder          programs built in sub-folders of the build
    //   the configured install prefix's          a program copied out of its prefix
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableDir);

    // The first candidate that is a folder, else the first candidate.
    static std::filesystem::path Find(const std::filesystem::path& executableDir);
};

}  // namespace eng
