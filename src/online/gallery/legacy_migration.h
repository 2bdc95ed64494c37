#pragma once

#include "online/backend/backend_client.h"
#include "platform/scene/component.h"

namespace cw {

/// A developer's tool: copies the artworks that the old web page lists, page by page, into the gallery's documents.
class MigrateWordpressPosts : public Component {
public:
    int index = 0;  ///< The offset of the next page.

    static void Describe(TypeInfo<MigrateWordpressPosts>& type);

    bool IsFinished() const { return m_finished; }

    /// Adds the artworks of one page's text; tells whether it says that more pages follow.
    bool ReadPage(std::string_view text);

private:
    void OnStart() override;
    Routine Migrate();

    Documents artworkItems;
    bool m_finished = false;
};

}  // namespace cw
