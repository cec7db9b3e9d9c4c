// The layout loader and the template cache: two layouts from one input (split at the
// first NUL), each free to name the other or itself as a template, loaded through the
// resource store and built into the scene.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/resources/LayoutLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/setup/BuiltinComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder content;
    static const bool registered = (eng::RegisterBuiltinComponents(), true);
    (void)registered;
    const auto [first, second] = fuzz::SplitTwo(fuzz::Text(data, size));
    content.Write("Prefabs/A.json", first);
    content.Write("Prefabs/B.json", second);
    fuzz::ContentFolder::Forget();
    if (const eng::GameObject* tree = eng::Resources::LoadTemplate("Prefabs/A")) eng::Instantiate(*tree);
    eng::LayoutLoader::FromText(second, "Prefabs/B");
    eng::Engine::Instance().Reset();
    return 0;
}
