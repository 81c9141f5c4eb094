#include "game/level/BackgroundSpawner.h"

#include "engine/data/Fields.h"
#include "engine/render/Camera.h"

namespace game {

void BackgroundSpawner::Bind(mc::FieldIO& io) {
    io("speed_1", speed_1);
    io("speed_2", speed_2);
    io("speed_3", speed_3);
    io("speed_4", speed_4);
    io("layers1", layers1);
    io("layers2", layers2);
    io("layers3", layers3);
    io("layers4", layers4);
    io("_maxDis_1", _maxDis_1);
    io("_maxDis_2", _maxDis_2);
    io("_maxDis_3", _maxDis_3);
    io("isAutoCaculate", isAutoCaculate);
    io("isAutoMove", isAutoMove);
}

void BackgroundSpawner::SetUpPos(mc::Vec3 position) {
    (void)position;
    mc::Camera* cam = mc::Camera::main();
    if (!cam) return;
    float c = cam->transform().position().x;
    auto placeX = [](mc::Transform& t, float x) {
        mc::Vec3 p = t.position();
        t.SetPosition({x, p.y, p.z});
    };
    for (size_t k = 0; k < 3; ++k) {
        if (mc::GameObject* piece = k < layers1.size() ? layers1[k].get() : nullptr)
            if (mc::Transform* parent = piece->transform().parent())
                placeX(*parent, c + _width_layer1 * static_cast<float>(k));
        if (mc::GameObject* piece = k < layers4.size() ? layers4[k].get() : nullptr)
            placeX(piece->transform(), c + _width_layer4 * static_cast<float>(k));
    }
}

}  // namespace game
