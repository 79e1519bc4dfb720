#ifndef CATXMLPool_h
#define CATXMLPool_h
// The memory of the trees our parses build.
//
// A parsed response becomes some hundred thousand small libxml2 blocks
// (nodes, attributes, texts) that live as long as the session holds the
// document and are then given back all at once. The C library sorts every
// block it gets back into its free lists and merges neighbours, which costs
// many times the block's allocation; a session's logout spent most of its
// time there. So the small blocks libxml2 asks for while a parse of ours runs
// come from pages of one block size each, and a block given back goes onto a
// list of free blocks of its size, for the next parse: nothing is sorted or
// merged, and the pages are kept for the process. Each thread keeps its own
// lists: a block goes onto the list of the thread that gives it back and is
// taken again by that thread's next parse (the session parses and frees its
// documents on one thread; a thread that frees what another one parsed keeps
// those blocks for its own parses).
//
// Installed for libxml2 as a whole (xmlMemSetup) when the library is loaded,
// before any of our parses: a block libxml2 frees is ours when it lies in the
// pages' address range and goes to the C library otherwise, so blocks taken
// before the installation, outside a parse of ours or larger than the
// largest block size are the C library's as before. Not installed in builds
// with the address sanitizer, which must see every block.

namespace CATXMLPool {

// While one lives on a thread, libxml2's small blocks on that thread come
// from the pages (nested scopes count as one).
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

// Whether the pages are installed (see above).
bool Installed();
// The blocks this thread took from the pages less those it gave back to
// them (for tests).
long BlocksTakenOnThisThread();

}  // namespace CATXMLPool

#endif
