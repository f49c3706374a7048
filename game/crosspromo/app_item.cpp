/*
 * Writes the three text fields of one promoted app as a single log line.
 */
#include "game/crosspromo/app_item.h"

#include "engine/core/log.h"

namespace crosspromo {

void AppItem::Print(engine::Log& log) const {
    log.info("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id);
}

}  // namespace crosspromo
