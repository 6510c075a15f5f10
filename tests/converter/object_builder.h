// Builds small big-endian executables from a short description, so that a
// test shows only the field it is about. Every header field the converter
// checks can be set to a wrong value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// ELF32 section types and flags the converter tells apart.
constexpr std::uint32_t SHT_PROGBITS = 1;
constexpr std::uint32_t SHT_STRTAB = 3;
constexpr std::uint32_t SHT_NOBITS = 8;
constexpr std::uint32_t SHF_WRITE = 0x1;
constexpr std::uint32_t SHF_ALLOC = 0x2;
constexpr std::uint32_t SHF_EXECINSTR = 0x4;

struct ElfSection {
    std::string name;
    std::uint32_t type = SHT_PROGBITS;
    std::uint32_t flags = SHF_ALLOC | SHF_EXECINSTR;
    std::uint32_t addr = 0;
    std::string contents;                       // stored in the file
    std::optional<std::uint32_t> size;         // sh_size, when not the contents' size
    std::optional<std::uint32_t> offset;       // sh_offset, when not where the contents are
    std::optional<std::uint32_t> name_offset;  // sh_name, when not the name's place
};

// A program header: where a segment lies in the file, where it runs
// (vaddr) and where it is stored (paddr).
constexpr std::uint32_t PT_LOAD = 1;
constexpr std::uint32_t PT_NOTE = 4;
struct ElfSegment {
    std::uint32_t type = PT_LOAD;
    std::uint32_t offset = 0;
    std::uint32_t vaddr = 0;
    std::uint32_t paddr = 0;
    std::uint32_t filesz = 0;
    std::uint32_t memsz = 0;
};

// Layout: the 52-byte header, the contents of the sections one after another
// (the first at 0x34), the name table, the section headers (the null header,
// the sections, the name table's header last), then the program headers, if
// there are segments.
struct ElfFile {
    unsigned char elf_class = 1;  // ELFCLASS32
    unsigned char encoding = 2;   // ELFDATA2MSB
    std::uint16_t type = 2;       // ET_EXEC
    std::uint16_t machine = 42;   // EM_SH
    std::uint32_t entry = 0x8C010000;
    std::uint16_t shentsize = 40;
    std::optional<std::uint16_t> shnum;
    std::optional<std::uint16_t> shstrndx;
    std::optional<std::uint32_t> shoff;
    std::vector<ElfSection> sections;
    std::vector<ElfSegment> segments;
    std::optional<std::uint32_t> phoff;  // e_phoff, when not where the program headers are
    std::uint16_t phentsize = 32;        // each program header is written in this many bytes
    std::optional<std::uint16_t> phnum;  // e_phnum, when not the number of segments
    std::uint32_t null_header_info = 0;  // sh_info of section header 0
    std::uint32_t names_type = SHT_STRTAB;
    std::size_t names_padded_to = 0;  // zero bytes appended to the name table up to this size
    std::optional<std::uint32_t> names_size;
    std::optional<std::uint32_t> names_offset;
    std::optional<std::size_t> cut_at;  // the file ends here
};

std::string build_elf(const ElfFile& file);

struct CoffSection {
    std::string name;  // up to 8 bytes, stored NUL-padded
    std::uint32_t paddr = 0;
    std::optional<std::uint32_t> vaddr;  // the physical address unless set
    std::string contents;                // no contents: s_scnptr 0
    std::optional<std::uint32_t> size;   // s_size, when not the contents' size
    std::optional<std::uint32_t> scnptr;
};

// Layout: the 20-byte file header, the optional header (zero bytes, the entry
// address at its offset 16 when it is long enough), the section headers, then
// the contents of the sections one after another.
struct CoffFile {
    std::uint16_t magic = 0x0160;  // ECOFF MIPS big-endian
    std::optional<std::uint16_t> nscns;
    std::uint16_t opthdr = 28;
    std::uint32_t entry = 0x80301000;
    std::vector<CoffSection> sections;
    std::optional<std::size_t> cut_at;
};

std::string build_coff(const CoffFile& file);
