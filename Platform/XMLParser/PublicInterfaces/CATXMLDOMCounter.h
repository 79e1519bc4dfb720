#ifndef CATXMLDOMCounter_h
#define CATXMLDOMCounter_h
// Test seam of the DOM: counts the nodes that DOM calls step over, so that a
// test can bound how often a reader walks a document. Off by default; while
// off, nothing is counted and a call costs one relaxed load.
//
// Counted, once per node and call: every node a GetElementsByTagName walk
// passes (each descendant of the element or document, whatever its kind),
// every element a search of the whole tree hands out from the document's
// index (a search from the document or its root element walks the tree once
// to make the index, and later ones are answered from it until the tree
// changes; after a change, the first search walks again and the second makes
// the index anew), every child in the list GetChildNodes makes, and the node
// that GetFirstChild, GetLastChild, GetPreviousSibling, GetNextSibling or
// GetParentNode hands out. Taking an entry out of a list (Item) is not counted
// again, nor are attributes.
//
//   CATXMLDOMCounter::Reset();
//   const bool bWas = CATXMLDOMCounter::SetCounting(true);
//   ... read the document ...
//   CATXMLDOMCounter::SetCounting(bWas);
//   unsigned long long n = CATXMLDOMCounter::NodesVisited();

namespace CATXMLDOMCounter {

// Switches counting on or off; gives the state before. The count is kept.
bool SetCounting(bool iOn);
// Sets the count to zero.
void Reset();
// The nodes counted since the last Reset.
unsigned long long NodesVisited();

}  // namespace CATXMLDOMCounter

#endif
