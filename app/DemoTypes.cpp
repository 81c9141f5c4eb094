/*
 * Links the type names written in scene data to the demo's component classes, before any scene
 * using them loads.
 */
#include "app/DemoTypes.h"

#include "app/DemoController.h"
#include "app/DemoTweens.h"
#include "engine/core/ComponentTypes.h"

namespace app {

void RegisterDemoComponents() {
    mc::ComponentTypes::Register<DemoController>("DemoController");
    mc::ComponentTypes::Register<DemoTweens>("DemoTweens");
}

}  // namespace app
