#include "app/Application.h"

int main(int argc, char** argv) {
    klondike::Application app;
    // The game's start-up goes here: app.SetBootstrap(std::make_unique<...>());
    return app.Run(argc, argv);
}
