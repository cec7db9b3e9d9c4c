// The game's version string, shown in the settings screen and logged at start.
namespace klondike {
const char* VersionString() { return "0.1.0"; }
}  // namespace klondike
