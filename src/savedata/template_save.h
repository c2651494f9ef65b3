// TemplateSave: files the e-mail of Outlook's active compose window into the
// add-in's Templates folder as a template. Called by the compose ribbon's and
// the compose toolbar's Save Template buttons and by the editor-side buttons.
#pragma once

namespace corvane::savedata {

// When the e-mail has a subject (TemplateSubjectCheck; otherwise the user
// has been told and nothing is saved), saves and closes it (errors of these
// two steps are ignored) and moves it into the Templates folder with its
// template marker removed. A failed filing shows "Your template could not
// be saved." under "Template not saved - " + the application title.
void TemplateSave();

}  // namespace corvane::savedata
