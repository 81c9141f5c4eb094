/*
 * Maps a tutorial step's fields to the data names they are read and written under, with no checks
 * of their values.
 */
#include "profile/ItemInfor.h"

#include "engine/data/Fields.h"

namespace game {

void ItemInfor::Bind(mc::FieldIO& io) {
    io("ItemStep", ItemStep);
    io("TextShow", TextShow);
    io("Zpos", Zpos);
    io("DelayTime", DelayTime);
    io("isSetParentFirst", isSetParentFirst);
    io("isIndexNotFather", isIndexNotFather);
}

}  // namespace game
