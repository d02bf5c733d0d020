#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/tessel_doc.h"
#include "shell/main_frame.h"
#include "shell/tessel_app.h"
#include "support/scratch_folder.h"

namespace testsupport {

// The application's document, main window and views, built as at start-up in
// a fresh current folder without a settings file. Registry values live under
// a company key of the test's own, removed afterwards.
class MainWindowFixture : public testing::Test {
 protected:
  // Builds the main window; `windowPos` is stored as "WindowPos" first.
  void Open(const std::optional<std::string>& windowPos = std::nullopt);
  void TearDown() override;

  // Closes the main window as the operator does and returns the saved "WindowPos".
  std::string CloseAndReadWindowPos();
  int RowHeight(int row) const { return m_frame->Splitter().GetRowHeight(row); }

  ScratchFolder m_folder;
  std::string m_company;
  CTesselApp m_app;
  CMainFrame* m_frame = nullptr;
  CTesselDoc* m_doc = nullptr;
};

}  // namespace testsupport
