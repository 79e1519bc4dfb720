// What a process keeps of libxml2's blocks once its documents are gone. Run
// in a process of its own (the test starts its own program again), so that
// the first parse of the process is seen: an allocator that counts every
// block libxml2 takes and gives back is put in front of the one installed
// (the framework's pages, or the C library's under the address sanitizer)
// before anything is parsed. Documents of every kind are then read, changed,
// written and released, as parsed trees freed block by block and given back
// whole. What is still held afterwards is libxml2's table of encoding
// handlers, made once by its initialisation and kept for the process, and
// the writer of the thread, which goes with the thread; no dictionary of a
// document, nor anything else a parse made, outlives the documents.

#include <execinfo.h>
#include <libxml/xmlmemory.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "CATXMLPool.h"
#include "XMLTestSupport.h"

using namespace xmltest;

namespace {

const char* const kChildVariable = "CATXML_TEST_PROCESS_BLOCKS_CHILD";

// The blocks taken and not given back, each with the functions that took it.
class CountingAllocator {
 public:
  CountingAllocator() {
    s_live = new std::map<void*, std::vector<void*>>;
    _installed = xmlMemGet(&s_free, &s_malloc, &s_realloc, &s_strdup) == 0 &&
                 xmlMemSetup(Free, Malloc, Realloc, Strdup) == 0;
  }
  bool Installed() const { return _installed; }
  // The function names of the stack that took each held block.
  static std::vector<std::string> HeldStacks() {
    std::vector<std::string> stacks;
    for (auto& [block, frames] : *s_live) {
      char** names = backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
      std::string stack;
      for (size_t i = 0; names && i < frames.size(); i++) stack += std::string(names[i]) + "\n";
      std::free(names);
      stacks.push_back(stack);
    }
    return stacks;
  }

 private:
  static void Note(void* iBlock) {
    if (!iBlock || s_inside) return;
    s_inside = true;
    std::vector<void*> frames(32);
    frames.resize(static_cast<size_t>(backtrace(frames.data(), 32)));
    (*s_live)[iBlock] = frames;
    s_inside = false;
  }
  static void Forget(void* iBlock) {
    if (!iBlock || s_inside) return;
    s_inside = true;
    s_live->erase(iBlock);
    s_inside = false;
  }
  static void* Malloc(size_t iBytes) {
    void* block = s_malloc(iBytes);
    Note(block);
    return block;
  }
  static void Free(void* iBlock) {
    Forget(iBlock);
    s_free(iBlock);
  }
  static void* Realloc(void* iBlock, size_t iBytes) {
    void* moved = s_realloc(iBlock, iBytes);
    if (moved) {
      Forget(iBlock);
      Note(moved);
    }
    return moved;
  }
  static char* Strdup(const char* iText) {
    char* copy = s_strdup(iText);
    Note(copy);
    return copy;
  }

  bool _installed = false;
  static inline xmlFreeFunc s_free = nullptr;
  static inline xmlMallocFunc s_malloc = nullptr;
  static inline xmlReallocFunc s_realloc = nullptr;
  static inline xmlStrdupFunc s_strdup = nullptr;
  static inline std::map<void*, std::vector<void*>>* s_live = nullptr;
  static inline bool s_inside = false;
};

// Documents of every kind the system meets, read, changed, written and
// released.
void ReadEveryKind(const std::string& iFolder) {
  const char* const texts[] = {
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><o><a name=\"id\">G-1</a></o></response>",
      "<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:a xml:lang=\"en\" p:b=\"1\">x</p:a><c/></p:r>",
      "<r><a xml:id=\"i1\">x</a></r>",
      "<!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r k CDATA \"default\" id ID #IMPLIED>]><r id=\"x\">t</r>",
      "<?oasis-xml-catalog catalog=\"file:///nowhere/catalog.xml\"?><r/>",
      "<!-- c --><?pi data?><r>a &amp; b<![CDATA[ <raw> ]]>&#x263A;<!-- d --></r>",
      "<r><a></r>",
      "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
      "<r>&e;</r>"};
  for (const char* text : texts) {
    CATIDOMDocument_var document = ParseText(text);
    CATError::CATCleanLastError();
    if (!document) continue;
    CATIDOMElement_var root = Root(document);
    WriteString(CATIDOMNode_var(root));
    root->SetAttribute("added", "value");
    CATIDOMElement_var child;
    document->CreateElement("child", child);
    root->AppendChild(CATIDOMNode_var(child));
    WriteString(CATIDOMNode_var(document));
  }
  const std::string path = iFolder + "/latin.xml";
  WriteBytes(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9t\xe9\">caf\xe9<!-- c --></r>");
  CATIDOMDocument_var latin = ParseFile(path);
  ReadOptions options;
  CATUnicodeString text;
  Builder()->Write(CATIDOMNode_var(latin), &text, options.names, options.values);
  Builder()->Write(CATIDOMNode_var(latin), CATUnicodeString((iFolder + "/out.xml").c_str()), options.names,
                   options.values);
  CATIXMLSAXFactory_var factory;
  CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, factory);
  CATISAXParser_var parser;
  factory->CreateParser(parser);
  CATISAXInputSource_var source;
  factory->CreateInputSourceFromMemoryBuffer("<r><a k=\"v\">t</a></r>", "InputSourceId", source);
  parser->Parse(source);
  CATIDOMDocument_var made;
  Builder()->CreateDocument(made);
  CATIDOMElement_var element;
  made->CreateElement("made", element);
  made->AppendChild(CATIDOMNode_var(element));
  WriteString(CATIDOMNode_var(made));
  CATError::CATCleanLastError();
}

}  // namespace

// The process's own part: runs only when the test below starts it.
TEST(XMLProcessBlocks, ChildProcess) {
  if (!::getenv(kChildVariable)) GTEST_SKIP() << "runs in the process the next test starts";
  CountingAllocator counting;
  ASSERT_TRUE(counting.Installed());
  TempFolder folder;
  // Freed block by block: every block a parse made comes back but libxml2's
  // own tables and the thread's writer.
  const bool was = CATXMLPool::SetDroppingTrees(false);
  ReadEveryKind(folder.File(""));
  int kept = 0;
  for (const std::string& stack : CountingAllocator::HeldStacks()) {
    EXPECT_EQ(stack.find("xmlDict"), std::string::npos) << "a dictionary outlives its document:\n" << stack;
    const bool library = stack.find("xmlInitCharEncodingHandlers") != std::string::npos ||
                         stack.find("xmlInitParser") != std::string::npos;
    const bool writer = stack.find("xmlSaveToIO") != std::string::npos;
    if (library || writer) {
      ++kept;
      continue;
    }
    ADD_FAILURE() << "a block of a parse outlives its document:\n" << stack;
  }
  // Given back whole (where the pages are installed), a tree's blocks in the
  // pages are not given back one by one; its dictionary's are, all of them.
  CATXMLPool::SetDroppingTrees(true);
  ReadEveryKind(folder.File(""));
  CATXMLPool::SetDroppingTrees(was);
  for (const std::string& stack : CountingAllocator::HeldStacks())
    EXPECT_EQ(stack.find("xmlDict"), std::string::npos) << "a dictionary outlives its document:\n" << stack;
  std::printf("blocks kept for the process and the thread: %d\n", kept);
}

TEST(XMLProcessBlocks, NoDictionaryOrBlockOfAParseOutlivesTheDocuments) {
  if (::getenv(kChildVariable)) GTEST_SKIP() << "the process started by this test";
  char self[4096] = {0};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
  ASSERT_GT(length, 0);
  TempFolder folder;
  const std::string output = folder.File("child.txt");
  ::setenv(kChildVariable, "1", 1);
  const int status = std::system(("'" + std::string(self) + "' --gtest_filter=XMLProcessBlocks.ChildProcess > '" +
                                  output + "' 2>&1")
                                     .c_str());
  ::unsetenv(kChildVariable);
  const std::string text = ReadBytes(output);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("[  PASSED  ] 1 test."), std::string::npos) << text;
  EXPECT_NE(text.find("blocks kept for the process and the thread: "), std::string::npos) << text;
}
