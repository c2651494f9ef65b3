// The data grid as the recipient grid uses it: columns made from the bound
// recordset's fields on every bind, formats (a Boolean one on text), the
// column index check, rows read without moving the recordset, and a load
// that starts detached.
#include "platform/forms/data_grid.h"

#include <gtest/gtest.h>

#include "platform/ado/recordset.h"
#include "platform/com/com_error.h"
#include "test_forms.h"

namespace corvane::forms {
namespace {

// A form with nothing but the grid and no source set in its constructor, so each test binds for
// itself and sees the columns appear.
class frmGrid : public Form {
 public:
  frmGrid() : Form("frmGrid") {}
  DataGrid dgData{*this, "dgData"};
};

// Ticked is a text field that holds both Boolean words, an empty text and a word that is neither,
// to exercise the Boolean format. The order of the fields fixes the grid's columns: Ticked is 0
// and Name is 1.
ado::RecordsetPtr Flags() {
  auto rs = ado::Recordset::Create();
  rs->Fields().Append("Ticked", ado::DataType::adVarChar, 10);
  rs->Fields().Append("Name", ado::DataType::adVarChar, 50);
  rs->Open();
  for (auto [t, n] : std::vector<std::pair<const char*, const char*>>{
           {"True", "Ann"}, {"False", "Bob"}, {"", "Cy"}, {"maybe", "Di"}}) {
    rs->AddNew(
        std::vector<std::string>{"Ticked", "Name"},
        std::vector<com::Variant>{com::Variant(std::string(t)), com::Variant(std::string(n))});
  }
  return rs;
}

class DataGridTest : public testing::FormsTest {};

TEST_F(DataGridTest, BindingMakesOneColumnPerFieldAndEveryBindStartsAfresh) {
  auto form = New<frmGrid>();
  auto rs = Flags();
  EXPECT_EQ(form->dgData.Columns().Count(), 0) << "no data source at design";
  form->dgData.SetDataSource(rs);
  ASSERT_EQ(form->dgData.Columns().Count(), 2);
  EXPECT_EQ(form->dgData.Columns(1).DataField(), "Name");
  EXPECT_EQ(form->dgData.Columns(1).Caption, "Name");
  // The column is altered so that the next bind, to the same recordset, has something to reset.
  // Captions, locks and the like must therefore be set again after each bind.
  form->dgData.Columns(1).Caption = "";
  form->dgData.Columns(1).Locked = true;
  form->dgData.SetDataSource(rs);
  EXPECT_EQ(form->dgData.Columns(1).Caption, "Name") << "a rebind resets the columns";
  EXPECT_FALSE(form->dgData.Columns(1).Locked);
  EXPECT_EQ(form->dgData.ApproxCount(), 4);
  // The filter is set on the recordset, not through the grid, and the count follows from 4 to 3
  // without a rebind.
  rs->SetFilter("Name<>'Ann'");
  EXPECT_EQ(form->dgData.ApproxCount(), 3) << "the rows under the filter";
  form->dgData.SetDataSource(nullptr);
  EXPECT_EQ(form->dgData.Columns().Count(), 0);
  EXPECT_EQ(form->dgData.ApproxCount(), 0);
  // Two binds to the recordset and one to nullptr: detaching counts as a bind too.
  EXPECT_EQ(form->dgData.BindCount(), 3);
}

TEST_F(DataGridTest, AColumnIndexOutsideTheColumnsRaises6148) {
  auto form = New<frmGrid>();
  form->dgData.SetDataSource(Flags());
  // Two columns make 0 and 1 valid; these are the values just outside on either side.
  for (int32_t index : {-1, 2}) {
    SCOPED_TRACE(index);
    try {
      form->dgData.Columns(index);
      ADD_FAILURE() << "no error";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), 6148);
      EXPECT_EQ(e.Description(), "Invalid column index");
    }
  }
}

TEST_F(DataGridTest, ABooleanFormatOnATextColumnShowsItsValuesAndKeepsOtherTexts) {
  auto form = New<frmGrid>();
  auto rs = Flags();
  form->dgData.SetDataSource(rs);
  auto format = std::make_shared<StdDataFormat>();
  format->Type = fmtBoolean;
  format->TrueValue = "1";
  format->FalseValue = "0";
  format->NullValue = "0";
  DataGridColumn& tick = form->dgData.Columns(0);
  // The format is set after binding, because a bind makes the columns afresh.
  tick.DataFormat = format;
  std::vector<std::string> shown;
  for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
    shown.push_back(tick.CellText(rs->Bookmark()));
  // "True" becomes "1" and "False" becomes "0"; the empty text shows as "0", and "maybe", which is
  // no Boolean, passes unchanged.
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "0", "0", "maybe"}));
  // Reading a cell leaves the recordset's cursor where it was.
  rs->MoveFirst();
  rs->MoveNext();
  // The clone has a cursor of its own, so it can move to row 3 and fetch the bookmark while rs
  // stays on row 2. The later position check would mean nothing if rs itself had moved.
  const com::Variant third = [&] {
    auto probe = rs->Clone();
    probe->SetAbsolutePosition(3);
    return probe->Bookmark();
  }();
  EXPECT_EQ(form->dgData.Columns(1).CellText(third), "Cy");
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  // This column has no DataFormat, so the value comes back as it is.
  EXPECT_EQ(form->dgData.Columns(1).FormatValue(com::Variant(std::string("x"))), "x");
}

TEST_F(DataGridTest, ALoadStartsDetached) {
  auto form = New<frmGrid>();
  form->dgData.SetDataSource(Flags());
  form->Unload();
  form->Load();
  // The recordset bound before the unload is not carried over, so a form has to bind its grid
  // again after each load.
  EXPECT_EQ(form->dgData.DataSource(), nullptr);
  EXPECT_EQ(form->dgData.Columns().Count(), 0);
  form->Unload();
}

}  // namespace
}  // namespace corvane::forms
