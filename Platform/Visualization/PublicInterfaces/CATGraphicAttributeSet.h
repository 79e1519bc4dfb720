#ifndef CATGraphicAttributeSet_h
#define CATGraphicAttributeSet_h
// The graphic attributes of a primitive (colour, line type, ...): nothing
// is kept in the stand-in.

class CATGraphicAttributeSet {};

#endif
