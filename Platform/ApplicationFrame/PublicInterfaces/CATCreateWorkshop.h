#ifndef CATCreateWorkshop_h
#define CATCreateWorkshop_h
// The helpers with which add-ins and workshops build their access trees
// (toolbars, menus): entries made, bound to headers, chained, and the view a
// toolbar asks for.
//
//   CATCmdContainer* pTlb = new CATCmdContainer("MyTlb", 1);
//   NewAccess(CATCmdStarter, pStr, "MyStr");
//   SetAccessCommand(pStr, "MyCmdHdr");
//   SetAccessChild(pTlb, pStr);
//   AddToolbarView(pTlb, 1, 3);

#include "CATCmdContainer.h"
#include "CATCmdSeparator.h"
#include "CATCmdStarter.h"

#define NewAccess(Class, Variable, Name) Class* Variable = new Class(Name, 1)
#define SetAccessCommand(Starter, HeaderId) (Starter)->SetCommand(HeaderId)
#define SetAccessChild(Container, Child) (Container)->SetChild(Child)
#define SetAccessNext(Access, Next) (Access)->SetNext(Next)
#define AddToolbarView(Container, Visibility, Position) CATAfrAddToolbarView((Container), (Visibility), (Position))

// The view a toolbar asks for: visibility (1 shown) and dock position, kept
// for the toolbar until it is released.
void CATAfrAddToolbarView(CATCmdContainer* iToolbar, int iVisibility, int iPosition);
// The view asked for iToolbar: false when none was asked.
bool CATAfrGetToolbarView(const CATCmdContainer* iToolbar, int* oVisibility, int* oPosition);

#endif
