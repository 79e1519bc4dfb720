#ifndef CATIDrawing_h
#define CATIDrawing_h
// The drawing of a drawing document ("CATDrawing").
//
// Stand-in rules: every drawing document has one drawing, made on first use
// and kept as long as the document. The drawing is a feature
// (CATISpecObject, named "Drawing") and a knowledge publisher
// (CATIParmPublisher): its parameters and design tables are session state
// (CATDftDrawingModel), not written to the document's file. So are its
// sheets: a new drawing has one sheet, "Sheet.1", which is current;
// CATDftDrawingModel::AddSheet adds more.
//
// An export of a drawing document into another format
// (CATDocumentServices::SaveAs with a format) writes the current sheet, with
// one exception: a PDF export of a drawing of several sheets writes one file
// per sheet, named by the asked file name without extension, "_", the
// sheet's name with every "." replaced by "_", and ".pdf" (Sheet.2 of
// B.pdf: B_Sheet_2.pdf), unless the settings repository "Publish" holds the
// setting "SaveInOneFile" (short) with the value 1; then all sheets go into
// the asked file. Each file records the sheets it shows ("sheet" name).

#include "CATISheet.h"
#include "CATMacForIUnknown.h"

class CATListValCATISpecObject_var;

extern const IID IID_CATIDrawing;

class CATIDrawing : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The number of sheets.
  virtual int GetSheetCount() = 0;
  // The sheets in their order (features that offer CATISheet), replacing the
  // list's content.
  virtual HRESULT GetSheetList(CATListValCATISpecObject_var& oSheets) = 0;
  // The current sheet.
  virtual CATISheet_var GetCurrentSheet() = 0;
  // Makes a sheet of this drawing the current one; E_INVALIDARG for a null
  // handle or a sheet of another drawing.
  virtual HRESULT SetCurrentSheet(const CATISheet_var& iSheet) = 0;
};

CATDeclareHandler(CATIDrawing, CATBaseUnknown);

#endif
