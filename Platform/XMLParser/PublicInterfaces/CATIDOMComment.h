/*
 * Adds no operations of its own: a comment's text is handled through CATIDOMCharacterData.
 */
#ifndef CATIDOMComment_h
#define CATIDOMComment_h
// A comment node.

#include "CATIDOMCharacterData.h"

extern const IID IID_CATIDOMComment;

class CATIDOMComment : public virtual CATIDOMCharacterData {
  CATDeclareInterface;
};

CATDeclareHandler(CATIDOMComment, CATIDOMCharacterData);

#endif
