#ifndef CATICkeParm_h
#define CATICkeParm_h
// A knowledge parameter: a name, a type and a value.
//
// Stand-in rules:
// - The type is known by its name ("String", "Real", "Integer", "Boolean",
//   "Length", ...); a parameter can lack a type (GetTypeName fails) and can
//   lack a value object (GetValueText fails).
// - Values travel as text. A "String" value is the text itself. A "Real"
//   (and "Length") value is a double: its text is written with "%.15g" under
//   the process's current numeric locale (callers that need "." as decimal
//   point hold the "C" locale), and Valuate reads a text that the "C" locale
//   parses completely as a number (anything else fails and changes nothing).
//   "Integer" and "Boolean" values are kept as the text given.
// - The access flag (SetUserAccess) is recorded and handed back; it changes
//   nothing else.

#include "CATCke.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_CATICkeParm;

class CATICkeParm : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The parameter's name as the document reports it, possibly behind a path
  // such as "Drawing\".
  virtual CATUnicodeString Name() = 0;
  // The name of its type; E_FAIL for a parameter without type.
  virtual HRESULT GetTypeName(CATUnicodeString& oTypeName) = 0;
  // The text of its value; E_FAIL for a parameter without value object.
  virtual HRESULT GetValueText(CATUnicodeString& oText) = 0;
  // Gives the parameter the value the text stands for (see above).
  virtual HRESULT Valuate(const CATUnicodeString& iText) = 0;
  // The user-access flag of the parameter.
  virtual void SetUserAccess(CATCke::Boolean iAccess) = 0;
  virtual CATCke::Boolean GetUserAccess() = 0;
};

CATDeclareHandler(CATICkeParm, CATBaseUnknown);

#endif
