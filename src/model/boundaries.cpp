// SPDX-License-Identifier: MIT
// Key "boundaries": the kinds' words and the lines' JSON (std only).
#include "model/boundaries.h"

#include "model/projectextensions.h"

#include <nlohmann/json.hpp>

namespace sorvan {

// Turns the boundary lines into a JSON array and back, with the two name functions mapping each
// kind to its word and the word to its kind. The three functions behind kBoundariesKey share this:
// present reports whether there are lines, write emits one object per line, and read builds a
// complete new list before it replaces the old one. A kind other than constantHead is written as
// "no-flow".
const char* boundaryKindName(BoundaryKind kind)
{
    return kind == BoundaryKind::constantHead ? "constant-head" : "no-flow";
}

bool boundaryKindFromName(const std::string& name, BoundaryKind& kind)
{
    if (name == "no-flow")
        kind = BoundaryKind::noFlow;
    else if (name == "constant-head")
        kind = BoundaryKind::constantHead;
    else
        return false;
    // Reached only for a known word; for an unknown one, kind keeps the value it had.
    return true;
}

namespace {

bool present(const ProjectData&, const ProjectExtensions& extensions)
{
    return !extensions.boundaries.empty();
}

ExtensionJson write(const ProjectData&, const ProjectExtensions& extensions)
{
    ExtensionJson lines = ExtensionJson::array();
    for (const Boundary& b : extensions.boundaries.lines) {
        ExtensionJson line = ExtensionJson::object();
        line["kind"] = boundaryKindName(b.kind);
        line["x1"] = jsonNumber(b.x1);
        line["y1"] = jsonNumber(b.y1);
        line["x2"] = jsonNumber(b.x2);
        line["y2"] = jsonNumber(b.y2);
        lines.push_back(std::move(line));
    }
    return lines;
}

void read(const ExtensionJson& value, ProjectData&, ProjectExtensions& extensions)
{
    const std::string what = kBoundariesKey.name;
    const ExtensionJson& lines = jsonArray(value, what);
    // Checked before any line is parsed, so a fifth line refuses the whole value rather than being
    // dropped.
    if (lines.size() > std::size_t(kMaxBoundaries))
        throw ExtensionBlockError(what + ": at most " + std::to_string(kMaxBoundaries) + " lines, not " +
                                  std::to_string(lines.size()));
    // Lines gather in a local object, so a throw halfway leaves extensions.boundaries as it was.
    Boundaries read;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string entry = what + ": line " + std::to_string(n + 1);
        const ExtensionJson& line = jsonObject(lines[n], entry);
        Boundary b;
        const std::string kind = jsonString(jsonMember(line, "kind", entry), entry + ": kind");
        if (!boundaryKindFromName(kind, b.kind))
            throw ExtensionBlockError(entry + ": the kind \"" + kind + "\" is neither \"no-flow\" nor \"constant-head\"");
        b.x1 = jsonFloat(jsonMember(line, "x1", entry), entry + ": x1");
        b.y1 = jsonFloat(jsonMember(line, "y1", entry), entry + ": y1");
        b.x2 = jsonFloat(jsonMember(line, "x2", entry), entry + ": x2");
        b.y2 = jsonFloat(jsonMember(line, "y2", entry), entry + ": y2");
        read.lines.push_back(b);
    }
    // Replaces the results along with the lines: imagesUsed returns to -1 and imageLimitReached to
    // false, as nothing has been computed for the lines just read.
    extensions.boundaries = std::move(read);
}

}  // namespace

const ExtensionKey kBoundariesKey = {"boundaries", present, write, read};

}  // namespace sorvan
