// The link map the program's start-up discovery builds from the shipped files' names and types, against
// the map the schema was designed to give.
#include "ProgramDiscovery.h"
#include "ShippedDatabase.h"

#include <gtest/gtest.h>

TEST(LinkMap, DiscoveryGivesTheDesignedMap) {
    for (ShippedDatabase::Kind kind : {ShippedDatabase::Template, ShippedDatabase::Sample}) {
        SCOPED_TRACE(ShippedDatabase::Name(kind));
        ShippedDatabase copy(kind);
        auto database = copy.Open();
        const std::array<LinkEntries, kAppTableCount> map = ProgramDiscovery::LinkMap(*database);
        for (const auto &[slot, entries] : DesignedLinkMap())
            EXPECT_EQ(map[slot], entries) << "row " << slot;
    }
}
