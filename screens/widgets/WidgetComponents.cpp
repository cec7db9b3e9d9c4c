/*
 * Hands the widget behaviours to the component registry one type at a time. Nothing is discovered
 * by itself, so a new behaviour needs its include and its own Register line here.
 */
#include "screens/widgets/WidgetComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "screens/widgets/ButtonEventTrigger.h"
#include "screens/widgets/ButtonHandler.h"
#include "screens/widgets/ButtonScaleEffect.h"
#include "screens/widgets/ScrollViewContronl.h"
#include "screens/widgets/ShowOnClick.h"
#include "screens/widgets/UIParticleScale.h"

void RegisterWidgetComponents() {
    eng::ComponentRegistry::Register<ButtonScaleEffect>();
    eng::ComponentRegistry::Register<ButtonHandler>();
    eng::ComponentRegistry::Register<ButtonEventTrigger>();
    eng::ComponentRegistry::Register<ShowOnClick>();
    eng::ComponentRegistry::Register<ScrollViewContronl>();
    eng::ComponentRegistry::Register<UIParticleScale>();
}
