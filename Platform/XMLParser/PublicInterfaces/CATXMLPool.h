#ifndef CATXMLPool_h
#define CATXMLPool_h
// The memory of the trees our parses build.
//
// A parsed response becomes some hundred thousand small libxml2 blocks
// (nodes, attributes, texts) that live as long as the session holds the
// document and are then given back all at once. Given back one by one, each
// block costs a walk step and a call to the allocator; a session's logout
// spent most of its time there. So every block libxml2 asks for while a parse
// of ours runs comes from pages of that parse alone: a tree that nobody
// changed after its parse holds nothing but blocks of its pages (and its
// dictionary, freed on its own), and it is given back whole, page by page,
// without a walk. A tree that was changed (its new blocks come from the C
// library) is freed by libxml2 as usual, and its pages go back when the last
// of their blocks does. What the parse frees on its way (its context, its
// buffers) is reused within the parse, and a block too large to be cut from
// the pages' runs has a run of its own, given back with the block.
//
// Installed for libxml2 as a whole (xmlMemSetup) when the library is loaded,
// before any of our parses: a block libxml2 frees is ours when it lies in the
// pages' address range and goes to the C library otherwise, so blocks taken
// before the installation or outside a parse of ours are the C library's as
// before. Pages given back are reused by the next parses of the process; a
// small reserve of them stays resident for those, the memory of the others
// goes back to the system (a session that read a large structure does not
// keep its memory once the structure is closed), by a worker of the pool
// rather than the thread that gave the tree back; pages wait for it apart,
// and no parse takes them before their memory is back. Not
// installed in builds with the address sanitizer, which must see every
// block: there every tree is freed by libxml2.

namespace CATXMLPool {

// While one lives on a thread, libxml2's blocks on that thread come from a
// new set of pages, for one tree (an inner scope has pages of its own until
// it ends). The pages are given back when the scope ends and every block of
// them is back, unless the scope kept them for its tree.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // The tree made in the scope (iTree: its first block, libxml2's document)
  // keeps the pages: see DropTree and TreeFreed.
  void KeepFor(const void* iTree);

 private:
  void* _pages;
  void* _outer;
};

// Whether the tree can be given back whole: its pages were kept for it and
// hold every block taken while it was parsed.
bool CanDropTree(const void* iTree);
// Gives back the pages of such a tree at once, without freeing its blocks:
// the caller has freed whatever of the tree does not lie in them.
void DropTree(const void* iTree);
// After libxml2 freed the tree block by block: its pages go back as the last
// of their blocks does. Nothing for a tree without pages of its own.
void TreeFreed(const void* iTree);

// Whether the pages are installed (see above).
bool Installed();

// Returns once the memory of every page given back before the call is back
// with the system: for measuring what the process holds afterwards.
void WaitForReturnedPages();

// For tests: blocks taken from the pages and not given back, pages held by
// trees and parses, trees given back whole and trees freed block by block
// since the process started.
long BlocksHeld();
long PagesHeld();
// For tests: pages given back and kept resident for the next parses (at most
// the reserve), and pages given back whose memory went back to the system
// (until a parse takes them again).
long PagesKept();
long PagesReturned();
// For tests: how many pages given back may stay resident.
long ReservePages();
long TreesDropped();
long TreesWalked();
// For tests: off, CanDropTree answers false, so that every tree is freed
// block by block (a test then sees whether every block of a parse comes
// back). Returns the previous setting.
bool SetDroppingTrees(bool iOn);
// For tests: on, the memory of pages given back waits (and WaitForReturnedPages
// must not be called) until it is switched off again. Returns the previous
// setting.
bool SetHoldingReturns(bool iOn);

}  // namespace CATXMLPool

#endif
