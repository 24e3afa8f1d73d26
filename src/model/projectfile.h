// SPDX-License-Identifier: MIT
// The project file (.svp): its items in order, and reading and writing whole files (std only).
#ifndef SORVAN_MODEL_PROJECTFILE_H
#define SORVAN_MODEL_PROJECTFILE_H

#include "model/archive.h"
#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <stdexcept>
#include <string>

namespace sorvan {

// A file whose contents cannot be taken without writing past a field or allocating
// without bound: more than 50 wells, 10 contour levels or 50 monitoring wells, or grid
// counts whose arrays cannot be allocated. what() is the reason in the user's terms.
class ProjectFileRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stores or loads the project through the archive, in its direction.
//
// Storing converts the values to user units first (unitState 1) and leaves them there;
// fileTag becomes 200; the results follow only when resultsValid is 1. A grid count that
// a 16-bit word cannot hold throws ProjectFileRefusedError before anything is converted
// or written, rather than storing a file that reads back as another grid; a stored value
// that is not a finite number (it would read back as 0) throws it, naming the field,
// after the conversion and before anything is written.
//
// Loading converts the values in memory to user units, reads every item over them and
// converts to calculation units at the end (unitState 2). The grid arrays are sized as
// soon as nx and ny are read. Titles longer than 19 characters are clipped. It throws:
//   ArchiveEndOfFileError    the file ends early. The fields read so far keep their new
//                            values, the others their old ones, all in user units
//                            (unitState 1). If the end came inside the results, resultsValid
//                            is 0, since the grid is then only partly the file's.
//   ProjectFileRefusedError  a count or grid size beyond the capacities, or a number that
//                            is not finite ("1e39", "inf"; what() names the field); thrown
//                            as soon as it is read, before anything is written past a field.
//                            data is then part-read like above (readProjectFile shields
//                            its caller from that).
// This form is a reader of the documented format: it stores no extension block and, loading,
// stops after the last documented item.
void serializeProject(Archive& archive, ProjectData& data);

// The same, followed by the extension block (model/projectextensions.h): stored only when
// the project has extensions; loaded before the conversion to calculation units, so that
// extensions becomes the file's (empty for a file without the block). A damaged block throws
// ProjectFileRefusedError with the reason.
void serializeProject(Archive& archive, ProjectData& data, ProjectExtensions& extensions);

// What a whole-file operation came to.
struct ProjectFileResult {
    enum Kind {
        kOk,
        kCannotOpen, // the file could not be opened for reading
        kEndOfFile, // the file ended early (reason is kArchiveEndOfFileText)
        kRefused, // the file's counts are beyond the capacities, or a number is not finite
        kCannotWrite, // the file or its temporary could not be created, written or renamed
    };
    Kind kind = kOk;
    std::string reason; // in the user's terms, without the path
    std::string message; // "<path>: <reason>", empty on success

    bool ok() const { return kind == kOk; }
    explicit operator bool() const { return ok(); }
};

// Reads the project file at path into data and extensions.
//   kOk          data holds the file's project in calculation units (unitState 2),
//                extensions the file's block (empty without one).
//   kCannotOpen  both are unchanged (also for a folder, device or pipe).
//   kRefused     both are unchanged: the file is read into copies that are dropped. Also
//                for a damaged extension block (the reason says what is wrong with it).
//   kEndOfFile   data keeps the fields read before the end, in user units, as
//                serializeProject describes (the desktop's Open reports the error and
//                leaves what was read); extensions is empty. docFlagA is then the file's
//                if it was reached; a caller that needs "no project present" sets it itself.
// Trailing bytes after the last item that do not begin the extension block are ignored.
ProjectFileResult readProjectFile(const std::string& path, ProjectData& data, ProjectExtensions& extensions);

// Writes data and its extension block as a project file at path; the values end in user units, as serializeProject
// stores (a refused grid count gives kCannotWrite and converts nothing). The bytes go to a
// new temporary file in path's folder, which replaces path only once it is complete and
// flushed, so a failed save leaves the previous file as it was and no partial file behind.
// A symbolic link at path is written through; an existing file's permissions are kept.
ProjectFileResult writeProjectFile(const std::string& path, ProjectData& data, const ProjectExtensions& extensions);

} // namespace sorvan

#endif
