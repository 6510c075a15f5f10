/*
 * Turns ElfFile and CoffFile descriptions into big-endian byte strings. build_elf writes the
 * 52-byte header, appends each section's contents, then a name table ending in ".shstrtab", then
 * 40-byte section headers, and then program headers when there are segments. Header fields that
 * point at later parts are filled in once those positions are known. build_coff allocates every
 * header up front and appends the contents after them. A set optional field replaces the computed
 * value, and both results are truncated at cut_at.
 */
#include "object_builder.h"

namespace {

// Writes the low 16 bits high byte first; the caller must already have sized bytes past at+1,
// since operator[] does not grow the string.
void put_be16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

// For example, 0x8C010000 becomes the bytes 8C 01 00 00.
void put_be32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    put_be16(bytes, at, value >> 16);
    put_be16(bytes, at + 2, value & 0xFFFF);
}

// Takes the string by value; a cut at or past the end leaves it whole.
std::string cut(std::string bytes, const std::optional<std::size_t>& cut_at)
{
    if (cut_at && *cut_at < bytes.size()) bytes.resize(*cut_at);
    return bytes;
}

// Keeps only the low 32 bits of the value.
std::uint32_t u32(std::size_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

std::string build_elf(const ElfFile& file)
{
    std::string bytes(52, '\0');
    bytes[0] = 0x7F;
    bytes[1] = 'E';
    bytes[2] = 'L';
    bytes[3] = 'F';
    bytes[4] = static_cast<char>(file.elf_class);
    bytes[5] = static_cast<char>(file.encoding);
    bytes[6] = 1;  // EV_CURRENT
    put_be16(bytes, 16, file.type);
    put_be16(bytes, 18, file.machine);
    put_be32(bytes, 20, 1);
    put_be32(bytes, 24, file.entry);
    put_be16(bytes, 40, 52);
    put_be16(bytes, 46, file.shentsize);

    // Each offset is recorded before its append, so the first section starts at 52 (0x34).
    std::vector<std::uint32_t> offsets;
    for (const ElfSection& section : file.sections) {
        offsets.push_back(u32(bytes.size()));
        bytes += section.contents;
    }

    // The leading zero byte puts the first name at offset 1: sections ".text" and ".data" get 1
    // and 7, and ".shstrtab" gets 13.
    std::string names(1, '\0');
    std::vector<std::uint32_t> name_offsets;
    for (const ElfSection& section : file.sections) {
        name_offsets.push_back(u32(names.size()));
        names += section.name + '\0';
    }
    const std::uint32_t own_name = u32(names.size());
    names += std::string(".shstrtab") + '\0';
    // Padding comes after own_name is fixed, so it only adds trailing zeros, and by default
    // names_size counts them.
    if (names.size() < file.names_padded_to) names.resize(file.names_padded_to, '\0');
    const std::uint32_t names_at = u32(bytes.size());
    bytes += names;

    const std::size_t table_at = bytes.size();
    // Two extra headers, the null one at index 0 and the name table's last, so section i's header
    // lies at table_at + 40*(i+1).
    const std::size_t header_count = file.sections.size() + 2;
    bytes.resize(table_at + 40 * header_count, '\0');
    for (std::size_t i = 0; i < file.sections.size(); ++i) {
        const ElfSection& section = file.sections[i];
        const std::size_t at = table_at + 40 * (i + 1);
        put_be32(bytes, at, section.name_offset.value_or(name_offsets[i]));
        put_be32(bytes, at + 4, section.type);
        put_be32(bytes, at + 8, section.flags);
        put_be32(bytes, at + 12, section.addr);
        put_be32(bytes, at + 16, section.offset.value_or(offsets[i]));
        put_be32(bytes, at + 20, section.size.value_or(u32(section.contents.size())));
        put_be32(bytes, at + 32, 1);  // sh_addralign
    }
    // Offset 28 of header 0 is sh_info; the rest of the null header stays zero.
    put_be32(bytes, table_at + 28, file.null_header_info);
    const std::size_t names_header = table_at + 40 * (header_count - 1);
    put_be32(bytes, names_header, own_name);
    put_be32(bytes, names_header + 4, file.names_type);
    put_be32(bytes, names_header + 16, file.names_offset.value_or(names_at));
    put_be32(bytes, names_header + 20, file.names_size.value_or(u32(names.size())));
    put_be32(bytes, names_header + 32, 1);

    if (!file.segments.empty()) {
        const std::size_t program_headers_at = bytes.size();
        for (const ElfSegment& segment : file.segments) {
            const std::size_t at = bytes.size();
            // Each program header is phentsize bytes long; everything past the six fields written
            // stays zero.
            bytes.resize(at + file.phentsize, '\0');
            put_be32(bytes, at, segment.type);
            put_be32(bytes, at + 4, segment.offset);
            put_be32(bytes, at + 8, segment.vaddr);
            put_be32(bytes, at + 12, segment.paddr);
            put_be32(bytes, at + 16, segment.filesz);
            put_be32(bytes, at + 20, segment.memsz);
        }
        // e_phoff, e_phentsize and e_phnum stay zero when there are no segments.
        put_be32(bytes, 28, file.phoff.value_or(u32(program_headers_at)));
        put_be16(bytes, 42, file.phentsize);
        put_be16(bytes, 44, file.phnum.value_or(static_cast<std::uint16_t>(file.segments.size())));
    }
    put_be32(bytes, 32, file.shoff.value_or(u32(table_at)));
    put_be16(bytes, 48, file.shnum.value_or(static_cast<std::uint16_t>(header_count)));
    put_be16(bytes, 50, file.shstrndx.value_or(static_cast<std::uint16_t>(header_count - 1)));
    return cut(bytes, file.cut_at);
}

std::string build_coff(const CoffFile& file)
{
    // Contents are appended after all headers, so with the default 28-byte optional header and one
    // section they start at 88.
    std::string bytes(20 + file.opthdr + 40 * file.sections.size(), '\0');
    put_be16(bytes, 0, file.magic);
    put_be16(bytes, 2, file.nscns.value_or(static_cast<std::uint16_t>(file.sections.size())));
    put_be16(bytes, 16, file.opthdr);
    // The entry address goes at offset 16 of the optional header, and only when that header is at
    // least 20 bytes long.
    if (file.opthdr >= 20) {
        put_be16(bytes, 20, 0x0107);  // OMAGIC
        put_be32(bytes, 20 + 16, file.entry);
    }
    for (std::size_t i = 0; i < file.sections.size(); ++i) {
        const CoffSection& section = file.sections[i];
        const std::size_t at = 20 + file.opthdr + 40 * i;
        // The name is copied without a terminator; the rest of its 8 bytes keep their initial
        // zeros.
        bytes.replace(at, section.name.size(), section.name);
        put_be32(bytes, at + 8, section.paddr);
        put_be32(bytes, at + 12, section.vaddr.value_or(section.paddr));
        put_be32(bytes, at + 16, section.size.value_or(u32(section.contents.size())));
        // The size before appending is where these contents land; empty contents give 0.
        const std::uint32_t contents_at = section.contents.empty() ? 0 : u32(bytes.size());
        put_be32(bytes, at + 20, section.scnptr.value_or(contents_at));
        bytes += section.contents;
    }
    return cut(bytes, file.cut_at);
}
