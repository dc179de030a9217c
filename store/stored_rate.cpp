/*
 * An empty or "0" setting text counts as no rate; any other text is a rate.
 */
#include "store/stored_rate.h"

#include "store/da_settings.h"

namespace orvanel::store {

bool IsNoRate(const FieldValue& value) {
    const std::string text = SettingText(value);
    return text.empty() || text == "0";
}

} // namespace orvanel::store
