// A library that has the model information of a form plug-in but cannot
// make documents: the loader must refuse it.
#include <QString>

extern "C" Q_DECL_EXPORT int DllModInfo(QString* pCodigo, QString*, QString*, QString*)
{
    *pCodigo = QStringLiteral("998");
    return 1;
}
