// TemplateSave: files the e-mail of Outlook's active compose window into the
// add-in's Templates folder as a template. Called by the compose ribbon's and
// the compose toolbar's Save Template buttons and by the editor-side buttons.
#pragma once

namespace corvane::savedata {

// When the e-mail has a subject (TemplateSubjectCheck; otherwise the user
// has been told and nothing is saved), saves and closes it (errors of these
// two steps are ignored) and moves it into the Templates folder with its
// template marker removed. Without a Templates folder it stops there,
// silently. A filing that reports failure shows "Your template could not
// be saved." under "Template not saved - " + the application title; an
// error raised while filing ends the command without a message.
void TemplateSave();

}  // namespace corvane::savedata
