/*
 * Binds one reward row and rejects unusable values as it is read.
 */
#include "profile/ListItem.h"

#include "engine/data/Fields.h"

namespace game {

void ListItem::Bind(mc::FieldIO& io) {
    io("percent", percent);
    io.Enum("_item", _item, kItemVRTypeNames);
    io("_image", _image);
    if (io.reading()) {
        // The accepted range is 0 to 10, so error, numbered 10, passes.
        int item = static_cast<int>(_item);
        if (item < 0 || item >= kItemVRTypeCount)
            throw mc::DataError("field '_item': no reward numbered " + std::to_string(item));
        if (percent < 0) throw mc::DataError("field 'percent': a weight cannot be negative");
    }
}

}  // namespace game
