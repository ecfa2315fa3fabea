# The layers of the tree: which of our folders a folder's sources may include, and which may use
# Qt's widgets. Run as a script (cmake -DKOK=<tree> -P katmanlar.cmake); it lists every include
# that breaks the rule and fails, so that the build stops at a wrong include before it links.
# Included by the build, it gives only the map: each folder's library then compiles against an
# include root holding just the folders it may reach (tarvix_katman in the top CMakeLists.txt), so
# that a wrong include is also a missing file to the compiler.
#
# Lower folders first. A folder may include itself and the folders listed for it.
set(katman_platform "")
set(katman_core platform)
set(katman_capture core platform)
set(katman_net core)
set(katman_translation core net platform)
set(katman_log core)
set(katman_input core platform)
set(katman_update core net platform)
# The controller sits above the parts it drives: it reaches them through core/'s interfaces and
# uses capture/'s crop, fingerprint, parser keys and read-sample keeper, and update/'s install flow.
set(katman_denetim core platform capture update)
set(katman_panel core platform)
set(katman_launcher core capture update platform)
set(katman_app platform core capture net translation log input update denetim panel launcher)
set(klasorler platform core capture net translation log input update denetim panel launcher app)
# Windows live in these folders only; below them Qt is QtCore and QtGui at most.
set(pencereli_klasorler panel launcher app)

# The exceptions, each with its reason: "source|included file|reason".
set(istisnalar
  "input/yaz.h|capture/oyun_penceresi.h|the sender acts on the one game window the capture keeps"
  "input/yaz_pencere.cpp|capture/oyun_penceresi.h|the sender acts on the one game window the capture keeps")

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()
if(NOT KOK)
  message(FATAL_ERROR "katmanlar.cmake: KOK (the tree to check) is not set")
endif()

# QtWidgets headers by module path or by the class names of that module.
set(pencere_basliklari
  "^(QtWidgets/.*|QtWidgets|QWidget|QApplication|QMainWindow|QDialog|QMessageBox|QMenu|QMenuBar|QSystemTrayIcon|QLabel|QPushButton|QAbstractButton|QToolButton|QCheckBox|QRadioButton|QSpinBox|QSlider|QLineEdit|QTextEdit|QPlainTextEdit|QComboBox|QScrollArea|QScrollBar|QFrame|QLayout|QBoxLayout|QVBoxLayout|QHBoxLayout|QGridLayout|QFormLayout|QToolTip|QStyle|QProgressBar|QListWidget|QTreeWidget|QTableWidget|QFileDialog|QRubberBand|QSizePolicy)$")

set(ihlaller "")
foreach(klasor ${klasorler})
  if(NOT IS_DIRECTORY "${KOK}/${klasor}")
    continue()
  endif()
  file(GLOB_RECURSE kaynaklar RELATIVE "${KOK}" "${KOK}/${klasor}/*.h" "${KOK}/${klasor}/*.cpp")
  list(SORT kaynaklar)
  foreach(kaynak ${kaynaklar})
    file(STRINGS "${KOK}/${kaynak}" eklemeler REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(satir ${eklemeler})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" eklenen "${satir}")
      string(REGEX MATCH "^[a-z_]+/" ust "${eklenen}")
      string(REGEX REPLACE "/$" "" ust "${ust}")
      set(yasak FALSE)
      if(ust AND NOT ust STREQUAL klasor)
        list(FIND klasorler "${ust}" bizim)
        list(FIND katman_${klasor} "${ust}" izinli)
        if(bizim GREATER -1 AND izinli EQUAL -1)
          set(yasak TRUE)
        endif()
      endif()
      list(FIND pencereli_klasorler "${klasor}" pencereli)
      if(pencereli EQUAL -1 AND eklenen MATCHES "${pencere_basliklari}")
        set(yasak TRUE)
      endif()
      if(yasak)
        foreach(istisna ${istisnalar})
          string(FIND "${istisna}" "${kaynak}|${eklenen}|" yer)
          if(yer EQUAL 0)
            set(yasak FALSE)
          endif()
        endforeach()
      endif()
      if(yasak)
        list(APPEND ihlaller "yasak ekleme: ${kaynak} -> ${eklenen}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(ihlaller)
  list(JOIN ihlaller "\n  " metin)
  message(FATAL_ERROR "Katman kurali bozuldu (cmake/katmanlar.cmake):\n  ${metin}")
endif()
