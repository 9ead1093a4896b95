#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aw::fuzz {

// One way of feeding untrusted bytes to the program. Each harness must come back from any input
// without a crash, a hang or a sanitizer report; a broken promise of the code it drives ends the
// process with a message (require()).
struct Harness {
    const char* name; // also the folder of its corpus below tests/fuzz/corpus
    int (*run)(const std::uint8_t* data, std::size_t size);
};

// Opening a project file: the check, the opening with its checklist, and the comparison of the
// first requirement profile with every vendor.
int projectFile(const std::uint8_t* data, std::size_t size);
// The workbook reader on a file of these bytes (.xlsx or .xls, told apart by the reader).
int workbookFile(const std::uint8_t* data, std::size_t size);
// The workbook reader on an .xlsx packed from the parts of the input, so that the XML inside gets
// the mutations instead of the archive's checksums (parts separated by PartSeparator, in the order
// of workbookPartNames()).
int workbookParts(const std::uint8_t* data, std::size_t size);
// The memo of a checklist entry: explanation and links, and the link lines.
int memoText(const std::uint8_t* data, std::size_t size);
// Numbers stored as text and numbers shown as a spreadsheet shows them.
int numberText(const std::uint8_t* data, std::size_t size);

const std::vector<Harness>& harnesses();

inline constexpr char PartSeparator[] = "\n--AW-PART--\n";
const std::vector<const char*>& workbookPartNames();

// Sets up what every harness needs once: a Qt application object and temporary folders for HOME,
// the program's folders and the files made from inputs.
void initialize(int* argc, char*** argv);

} // namespace aw::fuzz
