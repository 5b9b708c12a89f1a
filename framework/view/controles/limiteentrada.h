#pragma once

class QLineEdit;

// A limit on what the user enters into an edit (typing, pasting, dropping,
// the context menu), in characters as the database counts them: an edit
// that would leave the text longer than the limit keeps only as many whole
// characters of what it inserts as fit, and beeps; when nothing fits, the
// text, caret and selection stay as they were. Deleting is never refused.
// Unlike a maximum length it leaves alone a longer text that the program
// gives the edit, which shows and stays whole.
void LimitarEntrada(QLineEdit& edit, int nLimite);

// The most characters the user can enter into the edit: the limit of
// LimitarEntrada, or else the edit's maximum length; 0 for no limit.
int LimiteEntrada(const QLineEdit& edit);
