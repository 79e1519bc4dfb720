// The libraries the host loads by name, as the dictionary lists them: none
// keeps thread-local storage. A library loaded after start-up gets its
// thread-local blocks made on first use by each thread, and the sanitizers'
// leak check at the end of the process takes some such blocks for ranges they
// are not (it then fails the run however clean the run was).

#include <elf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KDNHostTestSupport.h"

namespace {

// The libraries named by the dictionary files of the folder (the last word of
// each line that is not a comment).
std::set<std::string> LibrariesNamedIn(const std::filesystem::path& iFolder) {
  std::set<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(iFolder)) {
    if (Entry.path().extension() != ".dico") continue;
    std::ifstream In(Entry.path());
    std::string Line;
    while (std::getline(In, Line)) {
      const size_t Hash = Line.find('#');
      if (Hash != std::string::npos) Line.erase(Hash);
      std::istringstream Words(Line);
      std::string Word, Last;
      while (Words >> Word) Last = Word;
      if (!Last.empty()) Names.insert(Last);
    }
  }
  return Names;
}

// Whether the ELF file holds a thread-local storage segment; false with a
// message when it cannot be read as a 64-bit ELF file.
bool HasThreadLocalSegment(const std::string& iFile, std::string& oProblem) {
  std::ifstream In(iFile, std::ios::binary);
  Elf64_Ehdr Header{};
  if (!In.read(reinterpret_cast<char*>(&Header), sizeof Header) ||
      std::string(reinterpret_cast<const char*>(Header.e_ident), 4) != std::string(ELFMAG, SELFMAG) ||
      Header.e_ident[EI_CLASS] != ELFCLASS64 || Header.e_phentsize != sizeof(Elf64_Phdr)) {
    oProblem = "not a 64-bit ELF file";
    return false;
  }
  for (unsigned i = 0; i < Header.e_phnum; ++i) {
    Elf64_Phdr Segment{};
    In.seekg(static_cast<std::streamoff>(Header.e_phoff + i * sizeof(Elf64_Phdr)));
    if (!In.read(reinterpret_cast<char*>(&Segment), sizeof Segment)) {
      oProblem = "program headers cut short";
      return false;
    }
    if (Segment.p_type == PT_TLS) return true;
  }
  return false;
}

TEST(HostLibraries, TheLibrariesLoadedByNameKeepNoThreadLocalStorage) {
  const std::filesystem::path Programs = kdn_host_test::ProgramDir();
  const std::filesystem::path Dictionary = Programs / ".." / "resources" / "dictionary";
  ASSERT_TRUE(std::filesystem::is_directory(Dictionary)) << Dictionary;
  const std::set<std::string> Names = LibrariesNamedIn(Dictionary);
  ASSERT_FALSE(Names.empty());
  for (const std::string& Name : Names) {
    const std::string File = (Programs / ".." / "lib" / ("lib" + Name + ".so")).string();
    SCOPED_TRACE(File);
    ASSERT_TRUE(std::filesystem::exists(File));
    std::string Problem;
    EXPECT_FALSE(HasThreadLocalSegment(File, Problem)) << "a thread_local variable is defined in " << Name;
    EXPECT_EQ(Problem, "");
  }
}

}  // namespace
