// Every test runs with the back end's picture codec and font rasterizer, as the game does.
#include <gtest/gtest.h>

#include "platform/setup/SdlBackends.h"

namespace {

class BackendsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { eng::InstallSdlBackends(); }
};

const auto* const kBackends = ::testing::AddGlobalTestEnvironment(new BackendsEnvironment);

}  // namespace
