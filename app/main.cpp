/*
 * Configures the allocator before the application is constructed, then runs it with GameScene as
 * bootstrap.
 */
#include <memory>

#include "app/Application.h"
#include "app/FreedMemory.h"
#include "app/GameScene.h"

int main(int argc, char** argv) {
    klondike::FreedMemory::ConfigureAllocator();
    klondike::Application app;
    app.SetBootstrap(std::make_unique<GameScene>());
    return app.Run(argc, argv);
}
