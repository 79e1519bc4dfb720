#ifndef CATICkeSheet_h
#define CATICkeSheet_h
// The sheet of a design table: the file its values come from.
//
// Stand-in rules: the path is kept as text ("NONE" is the platform's word for
// a design table without file). The sheet remembers the modification time of
// its file when it is made and whenever its path is set (0 for a file that
// cannot be read); FileChanged compares that time with the file's current one.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATICkeSheet;

class CATICkeSheet : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual CATUnicodeString FilePath() = 0;
  // Switches the sheet to another file; TRUE when the file could be read.
  virtual CATBoolean SetFilePath(const CATUnicodeString& iPath) = 0;
  // 1 when the file's modification time differs from the one read, else 0;
  // the two times as decimal seconds since 1970.
  virtual int FileChanged(CATUnicodeString& oOldDate, CATUnicodeString& oNewDate) = 0;
};

CATDeclareHandler(CATICkeSheet, CATBaseUnknown);

#endif
