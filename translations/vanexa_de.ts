<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Vanexa icon</source>
        <translation>Vanexa-Symbol</translation>
    </message>
</context>
<context>
    <name>CAddJobDlg</name>
    <message>
        <source>New Job</source>
        <translation>Neuer Auftrag</translation>
    </message>
    <message>
        <source>Please select a File or Directory to remove!</source>
        <translation>Bitte wählen Sie eine Datei oder einen Ordner zum Entfernen aus!</translation>
    </message>
    <message>
        <source>Add Job</source>
        <translation>Auftrag hinzufügen</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be read: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Adds a file, or every file of a folder, to the queue</source>
        <translation>Fügt eine Datei oder jede Datei eines Ordners der Warteschlange hinzu</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The job&apos;s name in the queue</source>
        <translation>Der Name des Auftrags in der Warteschlange</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Stufenanzeige</translation>
    </message>
    <message>
        <source>The job shreds one file</source>
        <translation>Der Auftrag vernichtet eine Datei</translation>
    </message>
    <message>
        <source>The job shreds every file of a folder and its subfolders</source>
        <translation>Der Auftrag vernichtet jede Datei eines Ordners und seiner Unterordner</translation>
    </message>
    <message>
        <source>File or folder to shred</source>
        <translation>Zu vernichtende Datei oder zu vernichtender Ordner</translation>
    </message>
    <message>
        <source>Browse... chooses it</source>
        <translation>„Durchsuchen …“ wählt sie aus</translation>
    </message>
    <message>
        <source>Chooses the file or the folder</source>
        <translation>Wählt die Datei oder den Ordner aus</translation>
    </message>
    <message>
        <source>Adds the job to the queue and closes the window</source>
        <translation>Fügt den Auftrag der Warteschlange hinzu und schließt das Fenster</translation>
    </message>
    <message>
        <source>Closes the window without adding a job</source>
        <translation>Schließt das Fenster, ohne einen Auftrag hinzuzufügen</translation>
    </message>
</context>
<context>
    <name>CDialog</name>
    <message>
        <source>The file &quot;%1&quot; could not be used: %2.</source>
        <translation>Die Datei „%1“ konnte nicht verwendet werden: %2.</translation>
    </message>
</context>
<context>
    <name>CErrorLogDlg</name>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>Error Log</source>
        <translation>Fehlerprotokoll</translation>
    </message>
    <message>
        <source>The errors and the storage warnings of the last run</source>
        <translation>Die Fehler und Speicherwarnungen des letzten Durchlaufs</translation>
    </message>
    <message>
        <source>Files that could not be shredded, one a line</source>
        <translation>Dateien, die nicht vernichtet werden konnten, eine pro Zeile</translation>
    </message>
    <message>
        <source>Files whose old data the storage may keep elsewhere, one a line</source>
        <translation>Dateien, deren alte Daten der Speicher an anderer Stelle behalten kann, eine pro Zeile</translation>
    </message>
    <message>
        <source>Closes the log</source>
        <translation>Schließt das Protokoll</translation>
    </message>
</context>
<context>
    <name>CExpressProgressDlg</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Stop Shredding</source>
        <translation>Schreddern anhalten</translation>
    </message>
    <message>
        <source>Stop shredding? The file stays partly overwritten.</source>
        <translation>Schreddern anhalten? Die Datei bleibt teilweise überschrieben.</translation>
    </message>
    <message>
        <source>The jobs not started yet stay untouched.</source>
        <translation>Die noch nicht begonnenen Aufträge bleiben unberührt.</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Express-Löschen</translation>
    </message>
    <message>
        <source>Progress of the Express Delete of one file</source>
        <translation>Fortschritt des Express-Löschens einer Datei</translation>
    </message>
    <message>
        <source>Progress of the file&apos;s shredding, in percent</source>
        <translation>Fortschritt der Vernichtung der Datei, in Prozent</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Closes the window once the job has ended</source>
        <translation>Schließt das Fenster, sobald der Auftrag beendet ist</translation>
    </message>
    <message>
        <source>Stops shredding; the file stays partly overwritten</source>
        <translation>Bricht die Vernichtung ab; die Datei bleibt teilweise überschrieben</translation>
    </message>
</context>
<context>
    <name>CFolderPicker</name>
    <message>
        <source>Current Selection</source>
        <translation>Aktuelle Auswahl</translation>
    </message>
</context>
<context>
    <name>CInfoDlg</name>
    <message>
        <source>Disclaimer:<byte value="xd"/>
The author assumes no responsibility for the consequences resulting from an in/direct use of this program. By using the program, the end-user confirms that he/she understands the implied risks of running computer software. The author does not guarantee the functionality of the program and is not responsible for damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and assumes sole responsibility for such actions.</source>
        <translation>Haftungsausschluss:<byte value="xd"/>
Der Autor übernimmt keine Verantwortung für Folgen, die sich aus der direkten oder indirekten Nutzung dieses Programms ergeben. Mit der Nutzung des Programms bestätigt der Anwender, dass er die mit dem Ausführen von Computersoftware verbundenen Risiken versteht. Der Autor garantiert nicht die Funktionsfähigkeit des Programms und haftet nicht für Schäden oder Datenverluste. Der Anwender verpflichtet sich, Vanexa nicht für rechtswidrige Zwecke zu verwenden, und trägt für solche Handlungen die alleinige Verantwortung.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Disclaimer, user guide and updates of Vanexa</source>
        <translation>Haftungsausschluss, Benutzerhandbuch und Aktualisierungen von Vanexa</translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation>Haftungsausschluss</translation>
    </message>
    <message>
        <source>How updates of Vanexa reach this computer</source>
        <translation>Wie Aktualisierungen von Vanexa auf diesen Computer gelangen</translation>
    </message>
    <message>
        <source>Opens the user guide</source>
        <translation>Öffnet das Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Closes this window and returns to the main window</source>
        <translation>Schließt dieses Fenster und kehrt zum Hauptfenster zurück</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>Right-Click Selection</source>
        <translation>Rechtsklick-Auswahl</translation>
    </message>
    <message>
        <source>A shredding job could not be started: the system refused it a new thread. Its file was not touched.</source>
        <translation>Ein Schredderauftrag konnte nicht gestartet werden: Das System hat ihm keinen neuen Thread gewährt. Seine Datei wurde nicht angetastet.</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Thread Error</source>
        <translation>Thread-Fehler</translation>
    </message>
    <message>
        <source>Please Select a File!!!</source>
        <translation>Bitte eine Datei auswählen!</translation>
    </message>
    <message>
        <source>No jobs in queue!</source>
        <translation>Keine Aufträge in der Warteschlange!</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Quit Vanexa</source>
        <translation>Vanexa beenden</translation>
    </message>
    <message>
        <source>Quit Vanexa?

The queued job is lost; its file stays untouched.</source>
        <translation>Vanexa beenden?

Der Auftrag in der Warteschlange geht verloren; seine Datei bleibt unberührt.</translation>
    </message>
    <message>
        <source>Quit Vanexa?

The %1 queued jobs are lost; their files stay untouched.</source>
        <translation>Vanexa beenden?

Die %1 Aufträge in der Warteschlange gehen verloren; ihre Dateien bleiben unberührt.</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Task List is empty!</source>
        <translation>Die Auftragsliste ist leer!</translation>
    </message>
    <message>
        <source>Invalid Task File!</source>
        <translation>Ungültige Auftragsdatei!</translation>
    </message>
    <message>
        <source>Save Task List</source>
        <translation>Auftragsliste speichern</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Neue Auftragsliste</translation>
    </message>
    <message>
        <source>Task files</source>
        <translation>Auftragsdateien</translation>
    </message>
    <message>
        <source>Vanexa tasks</source>
        <translation>Vanexa-Aufträge</translation>
    </message>
    <message>
        <source>Load Task List</source>
        <translation>Auftragsliste laden</translation>
    </message>
    <message>
        <source>Invalid task record - %1 - %2</source>
        <translation>Ungültiger Auftragseintrag - %1 - %2</translation>
    </message>
    <message>
        <source>%1 invalid task record not queued</source>
        <translation>%1 ungültiger Auftragseintrag nicht eingereiht</translation>
    </message>
    <message>
        <source>%1 invalid task records not queued</source>
        <translation>%1 ungültige Auftragseinträge nicht eingereiht</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Express Delete of one file above, the Task Manager&apos;s queue of jobs below</source>
        <translation>Oben Express-Löschen einer Datei, unten die Warteschlange der Auftragsverwaltung</translation>
    </message>
    <message>
        <source>Load or save the task list, the right-click menu, updates</source>
        <translation>Auftragsliste laden oder speichern, Rechtsklick-Menü, Aktualisierungen</translation>
    </message>
    <message>
        <source>Removes the traces a web browser keeps on this computer</source>
        <translation>Entfernt die Spuren, die ein Webbrowser auf diesem Computer hinterlässt</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Information: disclaimer, user guide and updates</source>
        <translation>Information: Haftungsausschluss, Benutzerhandbuch und Aktualisierungen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Minimize the window</source>
        <translation>Minimiert das Fenster</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>File to shred</source>
        <translation>Zu vernichtende Datei</translation>
    </message>
    <message>
        <source>The file Express Delete shreds; Browse... chooses it</source>
        <translation>Die Datei, die Express-Löschen vernichtet; „Durchsuchen …“ wählt sie aus</translation>
    </message>
    <message>
        <source>Chooses the file for Express Delete</source>
        <translation>Wählt die Datei für Express-Löschen aus</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Stufenanzeige</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Express-Löschen</translation>
    </message>
    <message>
        <source>Shreds the chosen file now, at the chosen level</source>
        <translation>Vernichtet die gewählte Datei sofort mit der gewählten Stufe</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>The queued jobs, shredded in this order by Start Job(s)</source>
        <translation>Die Aufträge in der Warteschlange; „Aufträge starten“ vernichtet sie in dieser Reihenfolge</translation>
    </message>
    <message>
        <source>Adds a file, or every file of a folder, to the queue</source>
        <translation>Fügt eine Datei oder jede Datei eines Ordners der Warteschlange hinzu</translation>
    </message>
    <message>
        <source>Empties the queue; no file is touched</source>
        <translation>Leert die Warteschlange; keine Datei wird angetastet</translation>
    </message>
    <message>
        <source>Shreds every job in the queue</source>
        <translation>Vernichtet jeden Auftrag in der Warteschlange</translation>
    </message>
    <message>
        <source>Express Delete status</source>
        <translation>Status von Express-Löschen</translation>
    </message>
    <message>
        <source>Task Manager status</source>
        <translation>Status der Auftragsverwaltung</translation>
    </message>
    <message>
        <source>Start or clear the queued jobs first</source>
        <translation>Erst die Aufträge in der Warteschlange starten oder leeren</translation>
    </message>
    <message>
        <source>The Trash is empty</source>
        <translation>Der Papierkorb ist leer</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Size in the Trash: %1</source>
        <translation>Größe im Papierkorb: %1</translation>
    </message>
</context>
<context>
    <name>CQueueProgressDlg</name>
    <message>
        <source>Stopped: %1.</source>
        <translation>Angehalten: %1.</translation>
    </message>
    <message>
        <source>Finished: %1.</source>
        <translation>Fertig: %1.</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>&amp;View Warnings</source>
        <translation>Warnungen &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>There were 1 or more errors logged during deletion.<byte value="xd"/>
Would you like to view the errors?</source>
        <translation>Beim Löschen wurden ein oder mehrere Fehler protokolliert.<byte value="xd"/>
Möchten Sie die Fehler ansehen?</translation>
    </message>
    <message>
        <source>Finished with warnings – view them?</source>
        <translation>Mit Warnungen beendet – ansehen?</translation>
    </message>
    <message>
        <source>Finished with Warnings</source>
        <translation>Mit Warnungen beendet</translation>
    </message>
    <message>
        <source>Shredding Jobs</source>
        <translation>Aufträge werden vernichtet</translation>
    </message>
    <message>
        <source>Progress of the run of the queued jobs</source>
        <translation>Fortschritt des Durchlaufs der Aufträge in der Warteschlange</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Progress of the current job, in percent</source>
        <translation>Fortschritt des aktuellen Auftrags, in Prozent</translation>
    </message>
    <message>
        <source>Current job</source>
        <translation>Aktueller Auftrag</translation>
    </message>
    <message>
        <source>Number of the job being shredded</source>
        <translation>Nummer des Auftrags, der gerade vernichtet wird</translation>
    </message>
    <message>
        <source>Number of jobs</source>
        <translation>Anzahl der Aufträge</translation>
    </message>
    <message>
        <source>Jobs in this run</source>
        <translation>Aufträge in diesem Durchlauf</translation>
    </message>
    <message>
        <source>Jobs completed</source>
        <translation>Erledigte Aufträge</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Closes the window once the run has ended</source>
        <translation>Schließt das Fenster, sobald der Durchlauf beendet ist</translation>
    </message>
    <message>
        <source>Stops the run; the current file stays partly overwritten, the jobs not started yet stay untouched</source>
        <translation>Bricht den Durchlauf ab; die aktuelle Datei bleibt teilweise überschrieben, noch nicht begonnene Aufträge bleiben unberührt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>it cannot be read as a recent-files list, so its entries were left</source>
        <translation>sie lässt sich nicht als Liste zuletzt benutzter Dateien lesen, ihre Einträge blieben daher stehen</translation>
    </message>
    <message>
        <source>it could not be read again, so it was left as it was</source>
        <translation>sie ließ sich nicht erneut lesen und blieb daher unverändert</translation>
    </message>
    <message>
        <source>another program changed it meanwhile, so it was left as it was</source>
        <translation>ein anderes Programm hat sie inzwischen geändert, sie blieb daher unverändert</translation>
    </message>
    <message>
        <source>The desktop&apos;s list %1 was not cleaned: %2</source>
        <translation>Die Liste %1 des Desktops wurde nicht bereinigt: %2</translation>
    </message>
    <message>
        <source>A desktop trace of the shredded files was not removed: %1</source>
        <translation>Eine Desktop-Spur der geschredderten Dateien wurde nicht entfernt: %1</translation>
    </message>
    <message>
        <source>A desktop trace of %1 (its thumbnail or trash record) was not removed: %2</source>
        <translation>Eine Desktop-Spur von %1 (ihr Vorschaubild oder Papierkorb-Eintrag) wurde nicht entfernt: %2</translation>
    </message>
    <message>
        <source>its new copy could not be written: %1</source>
        <translation>ihre neue Fassung ließ sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>its new copy could not be put in its place: %1</source>
        <translation>ihre neue Fassung ließ sich nicht an ihre Stelle setzen: %1</translation>
    </message>
</context>
<context>
    <name>CRightClickDlg</name>
    <message>
        <source>The file managers&apos; right-click menu offers no Vanexa entry</source>
        <translation>Das Rechtsklick-Menü der Dateimanager bietet keinen Vanexa-Eintrag</translation>
    </message>
    <message>
        <source>The file managers&apos; right-click menu offers &quot;Vanexa it&quot;</source>
        <translation>Das Rechtsklick-Menü der Dateimanager bietet „Vanexa it“ an</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Stufenanzeige</translation>
    </message>
    <message>
        <source>Saves the settings and closes the window</source>
        <translation>Speichert die Einstellungen und schließt das Fenster</translation>
    </message>
    <message>
        <source>Closes the window; nothing changes</source>
        <translation>Schließt das Fenster; nichts wird geändert</translation>
    </message>
</context>
<context>
    <name>CSplashDlg</name>
    <message>
        <source>Vanexa</source>
        <translation>Vanexa</translation>
    </message>
    <message>
        <source>Vanexa is starting</source>
        <translation>Vanexa wird gestartet</translation>
    </message>
</context>
<context>
    <name>CTraceSweepDlg</name>
    <message>
        <source>Please Select at least one item to remove</source>
        <translation>Bitte wählen Sie mindestens einen Eintrag zum Entfernen aus</translation>
    </message>
    <message>
        <source>Vanexa has detected that Mozilla Firefox is running.<byte value="xd"/>
Please close all browser windows before proceeding.</source>
        <translation>Vanexa hat festgestellt, dass Mozilla Firefox läuft.<byte value="xd"/>
Bitte schließen Sie alle Browserfenster, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>No browser profile found</source>
        <translation>Kein Browserprofil gefunden</translation>
    </message>
    <message>
        <source>TraceSweep Wizard</source>
        <translation>TraceSweep-Assistent</translation>
    </message>
    <message>
        <source>Removes the traces a web browser keeps on this computer</source>
        <translation>Entfernt die Spuren, die ein Webbrowser auf diesem Computer hinterlässt</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>The browser whose traces are removed</source>
        <translation>Der Browser, dessen Spuren entfernt werden</translation>
    </message>
    <message>
        <source>Removes the copies of pages and pictures the browser keeps</source>
        <translation>Entfernt die Kopien von Seiten und Bildern, die der Browser aufbewahrt</translation>
    </message>
    <message>
        <source>Removes the cookies that sites stored; you are signed out</source>
        <translation>Entfernt die Cookies, die Websites gespeichert haben; Sie werden abgemeldet</translation>
    </message>
    <message>
        <source>Removes what the browser remembers of filled-in forms</source>
        <translation>Entfernt, was sich der Browser von ausgefüllten Formularen merkt</translation>
    </message>
    <message>
        <source>Removes the list of visited sites; bookmarks stay</source>
        <translation>Entfernt die Liste der besuchten Websites; Lesezeichen bleiben erhalten</translation>
    </message>
    <message>
        <source>Level meter</source>
        <translation>Stufenanzeige</translation>
    </message>
    <message>
        <source>Removes the chosen traces at the chosen level</source>
        <translation>Entfernt die gewählten Spuren mit der gewählten Stufe</translation>
    </message>
    <message>
        <source>Closes the wizard; nothing is removed</source>
        <translation>Schließt den Assistenten; nichts wird entfernt</translation>
    </message>
    <message>
        <source>All browsers</source>
        <translation>Alle Browser</translation>
    </message>
    <message>
        <source>Firefox profile in use, skipped - %1</source>
        <translation>Firefox-Profil in Gebrauch, übersprungen - %1</translation>
    </message>
    <message>
        <source>Firefox profile cannot be locked, skipped - %1 - %2</source>
        <translation>Firefox-Profil kann nicht gesperrt werden, übersprungen - %1 - %2</translation>
    </message>
    <message>
        <source>Firefox profile cannot be locked, skipped - %1 - the folder was replaced after it was found</source>
        <translation>Firefox-Profil kann nicht gesperrt werden, übersprungen - %1 - der Ordner wurde ersetzt, nachdem er gefunden wurde</translation>
    </message>
    <message>
        <source>History database damaged or unknown, left untouched - %1 - %2</source>
        <translation>Verlaufsdatenbank beschädigt oder unbekannt, nicht angetastet - %1 - %2</translation>
    </message>
    <message>
        <source>Failed to clean history - %1 - %2</source>
        <translation>Bereinigen des Verlaufs fehlgeschlagen - %1 - %2</translation>
    </message>
    <message>
        <source>Browser profile in use, skipped - %1</source>
        <translation>Browser-Profil in Gebrauch, übersprungen - %1</translation>
    </message>
    <message>
        <source>Browser profile cannot be locked, skipped - %1 - %2</source>
        <translation>Browser-Profil kann nicht gesperrt werden, übersprungen - %1 - %2</translation>
    </message>
    <message>
        <source>Browser profile cannot be locked, skipped - %1 - the folder was replaced after it was found</source>
        <translation>Browser-Profil kann nicht gesperrt werden, übersprungen - %1 - der Ordner wurde ersetzt, nachdem er gefunden wurde</translation>
    </message>
    <message>
        <source>Database damaged or unknown, left untouched - %1 - %2</source>
        <translation>Datenbank beschädigt oder unbekannt, nicht angetastet - %1 - %2</translation>
    </message>
    <message>
        <source>Failed to clean database - %1 - %2</source>
        <translation>Bereinigen der Datenbank fehlgeschlagen - %1 - %2</translation>
    </message>
    <message>
        <source>Site data shared with extensions, kept - %1</source>
        <translation>Mit Erweiterungen geteilte Website-Daten, behalten - %1</translation>
    </message>
</context>
<context>
    <name>ConfirmShredding</name>
    <message>
        <source>&amp;Shred</source>
        <translation>&amp;Schreddern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t ask again</source>
        <translation>&amp;Nicht mehr fragen</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>About Vanexa</source>
        <translation>Über Vanexa</translation>
    </message>
    <message>
        <source>Vanexa Version %1</source>
        <translation>Vanexa Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Vanexa</source>
        <translation>Vanexa</translation>
    </message>
    <message>
        <source>&amp;Start Job(s)</source>
        <translation>Aufträge &amp;starten</translation>
    </message>
    <message>
        <source>&amp;Clear Jobs</source>
        <translation>Aufträge &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Add Job</source>
        <translation>Auftrag &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <translation>Sch&amp;nell</translation>
    </message>
    <message>
        <source>&amp;Professional</source>
        <translation>&amp;Professionell</translation>
    </message>
    <message>
        <source>&amp;Government</source>
        <translation>&amp;Behördlich</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Stufe:</translation>
    </message>
    <message>
        <source>-- &amp;Express Delete --</source>
        <translation>-- &amp;Express-Löschen --</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Select a File...</source>
        <translation>Datei auswählen …</translation>
    </message>
    <message>
        <source>&amp;TraceSweep Wizard</source>
        <translation>&amp;TraceSweep-Assistent</translation>
    </message>
    <message>
        <source>Express Delete</source>
        <translation>Express-Löschen</translation>
    </message>
    <message>
        <source>Task Manager</source>
        <translation>Auftragsverwaltung</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Progress:</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>In Arbeit …</translation>
    </message>
    <message>
        <source>A&amp;ccept</source>
        <translation>&amp;Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Return to Main</source>
        <translation>&amp;Zurück zum Hauptfenster</translation>
    </message>
    <message>
        <source>Vanexa ver. %1</source>
        <translation>Vanexa Version %1</translation>
    </message>
    <message>
        <source>&amp;New User Walkthrough</source>
        <translation>&amp;Einführung für neue Benutzer</translation>
    </message>
    <message>
        <source>&amp;Updates</source>
        <translation>&amp;Updates</translation>
    </message>
    <message>
        <source>Job Progress:</source>
        <translation>Auftragsfortschritt:</translation>
    </message>
    <message>
        <source>Overview:</source>
        <translation>Übersicht:</translation>
    </message>
    <message>
        <source>Currently processing job</source>
        <translation>Bearbeitet wird Auftrag</translation>
    </message>
    <message>
        <source>of</source>
        <translation>von</translation>
    </message>
    <message>
        <source>Jobs Completed: </source>
        <translation>Erledigte Aufträge: </translation>
    </message>
    <message>
        <source>General:</source>
        <translation>Allgemein:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Target Data:</source>
        <translation>Zieldaten:</translation>
    </message>
    <message>
        <source>F&amp;ile</source>
        <translation>Dat&amp;ei</translation>
    </message>
    <message>
        <source>F&amp;older</source>
        <translation>&amp;Ordner</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>TraceSweep – Web Browser</source>
        <translation>TraceSweep – Webbrowser</translation>
    </message>
    <message>
        <source>Select Browser:</source>
        <translation>Browser auswählen:</translation>
    </message>
    <message>
        <source>Target Info:</source>
        <translation>Zu entfernende Spuren:</translation>
    </message>
    <message>
        <source>C&amp;ache</source>
        <translation>C&amp;ache</translation>
    </message>
    <message>
        <source>Coo&amp;kies</source>
        <translation>Coo&amp;kies</translation>
    </message>
    <message>
        <source>&amp;Form Info</source>
        <translation>&amp;Formulardaten</translation>
    </message>
    <message>
        <source>Site &amp;History</source>
        <translation>Seiten&amp;verlauf</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Errors:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Warnings:</source>
        <translation>Warnungen:</translation>
    </message>
    <message>
        <source>Right-click Settings...</source>
        <translation>Rechtsklick-Einstellungen …</translation>
    </message>
    <message>
        <source>File Manager Right-Click Menu</source>
        <translation>Rechtsklick-Menü der Dateiverwaltung</translation>
    </message>
    <message>
        <source>&amp;Disable &apos;Vanexa it&apos; menu option...</source>
        <translation>Menüeintrag „Vanexa it“ &amp;deaktivieren …</translation>
    </message>
    <message>
        <source>&amp;Enable  &apos;Vanexa it&apos; option...</source>
        <translation>Menüeintrag „Vanexa it“ &amp;aktivieren …</translation>
    </message>
    <message>
        <source>&amp;Save and Exit</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>E&amp;xit Without Saving</source>
        <translation>Schließen &amp;ohne Speichern</translation>
    </message>
    <message>
        <source>Fa&amp;st</source>
        <translation>Sch&amp;nell</translation>
    </message>
    <message>
        <source>Fas&amp;t</source>
        <translation>Sch&amp;nell</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>OptionsMenu</name>
    <message>
        <source>&amp;Load Task List</source>
        <translation>Auftragsliste &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Save Task List</source>
        <translation>Auftragsliste &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;TraceSweep™ Wizard</source>
        <translation>&amp;TraceSweep™-Assistent</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>&amp;Webbrowser</translation>
    </message>
    <message>
        <source>&amp;Right-click Menu...</source>
        <translation>&amp;Rechtsklick-Menü …</translation>
    </message>
    <message>
        <source>As&amp;k Before Shredding</source>
        <translation>Vor dem Schreddern &amp;fragen</translation>
    </message>
    <message>
        <source>Check for &amp;Updates...</source>
        <translation>Nach &amp;Updates suchen …</translation>
    </message>
    <message>
        <source>Remove &amp;Desktop Traces</source>
        <translation>&amp;Desktop-Spuren entfernen</translation>
    </message>
    <message>
        <source>Shred the Tr&amp;ash...</source>
        <translation>&amp;Papierkorb schreddern …</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>no home folder is known</source>
        <translation>es ist kein persönlicher Ordner bekannt</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>sie kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ShredTexts</name>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Professional</source>
        <translation>Professionell</translation>
    </message>
    <message>
        <source>Government</source>
        <translation>Behördlich</translation>
    </message>
    <message>
        <source>%1 pass</source>
        <translation>%1 Durchgang</translation>
    </message>
    <message>
        <source>%1 passes</source>
        <translation>%1 Durchgänge</translation>
    </message>
    <message>
        <source>Confirm Shredding</source>
        <translation>Schreddern bestätigen</translation>
    </message>
    <message>
        <source>Shred %1 in %2?</source>
        <translation>%1 in %2 schreddern?</translation>
    </message>
    <message>
        <source>Shred %1 file?</source>
        <translation>%1 Datei schreddern?</translation>
    </message>
    <message>
        <source>Shred %1 files?</source>
        <translation>%1 Dateien schreddern?</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Stufe: %1</translation>
    </message>
    <message>
        <source>%1 file</source>
        <translation>%1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>Levels: %1</source>
        <translation>Stufen: %1</translation>
    </message>
    <message>
        <source>The file is overwritten and emptied, and kept under its name.</source>
        <translation>Die Datei wird überschrieben, geleert und unter ihrem Namen behalten.</translation>
    </message>
    <message>
        <source>The file is overwritten and removed.</source>
        <translation>Die Datei wird überschrieben und entfernt.</translation>
    </message>
    <message>
        <source>The files are overwritten and removed.</source>
        <translation>Die Dateien werden überschrieben und entfernt.</translation>
    </message>
    <message>
        <source>The files are overwritten and emptied, and kept under their names.</source>
        <translation>Die Dateien werden überschrieben, geleert und unter ihren Namen behalten.</translation>
    </message>
    <message>
        <source>%1 of them is overwritten and emptied, and kept under its name; the others are removed.</source>
        <translation>%1 davon wird überschrieben, geleert und unter seinem Namen behalten; die anderen werden entfernt.</translation>
    </message>
    <message>
        <source>%1 of them are overwritten and emptied, and kept under their names; the others are removed.</source>
        <translation>%1 davon werden überschrieben, geleert und unter ihren Namen behalten; die anderen werden entfernt.</translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>%1 - Level: %2 - %3</source>
        <translation>%1 - Stufe: %2 - %3</translation>
    </message>
    <message>
        <source>wipe and keep</source>
        <translation>überschreiben und behalten</translation>
    </message>
    <message>
        <source>the level line %1 is not 0, 1 or 2</source>
        <translation>die Stufenzeile %1 ist nicht 0, 1 oder 2</translation>
    </message>
    <message>
        <source>the title holds a NUL byte</source>
        <translation>der Titel enthält ein NUL-Byte</translation>
    </message>
    <message>
        <source>the path holds a NUL byte, so it would reach another file than it names</source>
        <translation>der Pfad enthält ein NUL-Byte und würde deshalb eine andere Datei treffen, als er nennt</translation>
    </message>
    <message>
        <source>Successfully Removed!</source>
        <translation>Erfolgreich entfernt!</translation>
    </message>
    <message>
        <source>Error: Aborted by user!</source>
        <translation>Fehler: Vom Benutzer abgebrochen!</translation>
    </message>
    <message>
        <source>Error: The file changed while it was being shredded!</source>
        <translation>Fehler: Die Datei wurde während des Schredderns verändert!</translation>
    </message>
    <message>
        <source>Error: Verification failed - the disk does not hold what was written!</source>
        <translation>Fehler: Prüfung fehlgeschlagen - auf dem Datenträger steht nicht, was geschrieben wurde!</translation>
    </message>
    <message>
        <source>Error: File is read-only!</source>
        <translation>Fehler: Die Datei ist schreibgeschützt!</translation>
    </message>
    <message>
        <source>Error: Permission denied!</source>
        <translation>Fehler: Zugriff verweigert!</translation>
    </message>
    <message>
        <source>Error: Not a regular file (link, folder or device)!</source>
        <translation>Fehler: Keine reguläre Datei (Verknüpfung, Ordner oder Gerät)!</translation>
    </message>
    <message>
        <source>Error: File name too long!</source>
        <translation>Fehler: Dateiname zu lang!</translation>
    </message>
    <message>
        <source>Error: Cannot open the file - %1!</source>
        <translation>Fehler: Die Datei kann nicht geöffnet werden - %1!</translation>
    </message>
    <message>
        <source>Error: File does not exist or is in use by another program!</source>
        <translation>Fehler: Die Datei existiert nicht oder wird von einem anderen Programm verwendet!</translation>
    </message>
    <message>
        <source>Error: The file was removed by another program during the shred!</source>
        <translation>Fehler: Die Datei wurde während des Schredderns von einem anderen Programm entfernt!</translation>
    </message>
    <message>
        <source>Error: The file was replaced by another file during the shred!</source>
        <translation>Fehler: Die Datei wurde während des Schredderns durch eine andere Datei ersetzt!</translation>
    </message>
    <message>
        <source>Unexpected failure</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
    <message>
        <source>Error: %1 - %2!</source>
        <translation>Fehler: %1 - %2!</translation>
    </message>
    <message>
        <source>Error: %1!</source>
        <translation>Fehler: %1!</translation>
    </message>
    <message>
        <source>Pass %1 of %2 – %3 %</source>
        <translation>Durchgang %1 von %2 – %3 %</translation>
    </message>
    <message>
        <source>Stopped after %2 of %1 pass: the file keeps its name and its full length, partly overwritten.</source>
        <translation>Nach %2 von %1 Durchgang angehalten: Die Datei behält ihren Namen und ihre volle Länge, teilweise überschrieben.</translation>
    </message>
    <message>
        <source>Stopped after %2 of %1 passes: the file keeps its name and its full length, partly overwritten.</source>
        <translation>Nach %2 von %1 Durchgängen angehalten: Die Datei behält ihren Namen und ihre volle Länge, teilweise überschrieben.</translation>
    </message>
    <message>
        <source>%1 removed</source>
        <translation>%1 entfernt</translation>
    </message>
    <message>
        <source>%1 wiped and kept</source>
        <translation>%1 überschrieben und behalten</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%2 stopped after %3 of %1 pass (kept at full length, partly overwritten)</source>
        <translation>%2 nach %3 von %1 Durchgang angehalten (in voller Länge behalten, teilweise überschrieben)</translation>
    </message>
    <message>
        <source>%2 stopped after %3 of %1 passes (kept at full length, partly overwritten)</source>
        <translation>%2 nach %3 von %1 Durchgängen angehalten (in voller Länge behalten, teilweise überschrieben)</translation>
    </message>
    <message>
        <source>%1 not started (untouched)</source>
        <translation>%1 nicht begonnen (unberührt)</translation>
    </message>
    <message>
        <source>nothing shredded</source>
        <translation>nichts geschreddert</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a device, FIFO or socket</source>
        <translation>ein Gerät, eine FIFO oder ein Socket</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>held open by another program</source>
        <translation>von einem anderen Programm geöffnet</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>not a regular file but %1</source>
        <translation>keine reguläre Datei, sondern %1</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>removed by another program during the shred</source>
        <translation>während des Schredderns von einem anderen Programm entfernt</translation>
    </message>
    <message>
        <source>replaced by another file during the shred</source>
        <translation>während des Schredderns durch eine andere Datei ersetzt</translation>
    </message>
    <message>
        <source>its length changed during the shred</source>
        <translation>ihre Länge hat sich während des Schredderns geändert</translation>
    </message>
    <message>
        <source>Aborted by user - %1</source>
        <translation>Vom Benutzer abgebrochen - %1</translation>
    </message>
    <message>
        <source>File changed while being shredded - %1</source>
        <translation>Datei während des Schredderns verändert - %1</translation>
    </message>
    <message>
        <source>Verification failed - %1</source>
        <translation>Prüfung fehlgeschlagen - %1</translation>
    </message>
    <message>
        <source>File is read-only - %1</source>
        <translation>Datei ist schreibgeschützt - %1</translation>
    </message>
    <message>
        <source>Permission denied - %1</source>
        <translation>Zugriff verweigert - %1</translation>
    </message>
    <message>
        <source>Not a regular file - %1 - %2</source>
        <translation>Keine reguläre Datei - %1 - %2</translation>
    </message>
    <message>
        <source>File name too long - %1</source>
        <translation>Dateiname zu lang - %1</translation>
    </message>
    <message>
        <source>File does not exist or is in use - %1</source>
        <translation>Datei existiert nicht oder wird verwendet - %1</translation>
    </message>
    <message>
        <source>Cannot open - %1</source>
        <translation>Kann nicht geöffnet werden - %1</translation>
    </message>
    <message>
        <source>Removed by another program during the shred - %1</source>
        <translation>Während des Schredderns von einem anderen Programm entfernt - %1</translation>
    </message>
    <message>
        <source>Replaced by another file during the shred - %1</source>
        <translation>Während des Schredderns durch eine andere Datei ersetzt - %1</translation>
    </message>
    <message>
        <source>Failed to shred - %1</source>
        <translation>Schreddern fehlgeschlagen - %1</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Schreiben fehlgeschlagen</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Synchronisieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Verify failed</source>
        <translation>Prüfen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Verify read failed</source>
        <translation>Lesen zum Prüfen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Rename failed</source>
        <translation>Umbenennen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Remove failed</source>
        <translation>Entfernen fehlgeschlagen</translation>
    </message>
    <message>
        <source>The name now leads to another file</source>
        <translation>Der Name führt jetzt zu einer anderen Datei</translation>
    </message>
    <message>
        <source>Reading the file&apos;s status failed</source>
        <translation>Lesen des Dateistatus fehlgeschlagen</translation>
    </message>
    <message>
        <source>Resetting the file&apos;s attributes failed</source>
        <translation>Zurücksetzen der Dateiattribute fehlgeschlagen</translation>
    </message>
    <message>
        <source>Truncate failed</source>
        <translation>Leeren der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>Close failed</source>
        <translation>Schließen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unexpected failure (%1)</source>
        <translation>Unerwarteter Fehler (%1)</translation>
    </message>
    <message>
        <source>The worker thread could not be started</source>
        <translation>Der Arbeits-Thread konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>SkinBitmaps</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Secure file shredder</source>
        <translation>Sicherer Dateischredder</translation>
    </message>
    <message>
        <source>Overwrite · Rename · Remove</source>
        <translation>Überschreiben · Umbenennen · Löschen</translation>
    </message>
    <message>
        <source>© 2026 The Vanexa developers</source>
        <translation>© 2026 Die Vanexa-Entwickler</translation>
    </message>
    <message>
        <source>Loading, please wait...</source>
        <translation>Wird geladen, bitte warten …</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>&amp;About Vanexa...</source>
        <translation>Ü&amp;ber Vanexa …</translation>
    </message>
</context>
<context>
    <name>SweepConfirmation</name>
    <message>
        <source>Site History</source>
        <translation>Seitenverlauf</translation>
    </message>
    <message>
        <source>Form Info</source>
        <translation>Formulardaten</translation>
    </message>
    <message>
        <source>Cookies</source>
        <translation>Cookies</translation>
    </message>
    <message>
        <source>Cache</source>
        <translation>Cache</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>Level: %1</source>
        <translation>Stufe: %1</translation>
    </message>
    <message>
        <source>The history is cleaned inside its database (bookmarks are kept); the other trace files are overwritten and removed.</source>
        <translation>Der Verlauf wird in seiner Datenbank bereinigt (Lesezeichen bleiben erhalten); die übrigen Spurendateien werden überschrieben und entfernt.</translation>
    </message>
    <message>
        <source>The trace files are overwritten and removed.</source>
        <translation>Die Spurendateien werden überschrieben und entfernt.</translation>
    </message>
    <message>
        <source>The job already in the queue runs too.</source>
        <translation>Der Auftrag, der bereits in der Warteschlange steht, wird ebenfalls ausgeführt.</translation>
    </message>
    <message>
        <source>The %1 jobs already in the queue run too.</source>
        <translation>Die %1 Aufträge, die bereits in der Warteschlange stehen, werden ebenfalls ausgeführt.</translation>
    </message>
    <message>
        <source>This cannot be undone.</source>
        <translation>Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Remove the browser traces (%1) of the profile %2?</source>
        <translation>Die Browser-Spuren (%1) des Profils %2 entfernen?</translation>
    </message>
    <message>
        <source>Remove the browser traces (%1) of %2 profiles: %3?</source>
        <translation>Die Browser-Spuren (%1) von %2 Profilen entfernen: %3?</translation>
    </message>
    <message>
        <source>Remove the %1 traces (%2) of the profile %3?</source>
        <translation>Die %1-Spuren (%2) des Profils %3 entfernen?</translation>
    </message>
    <message>
        <source>Remove the %1 traces (%2) of %3 profiles: %4?</source>
        <translation>Die %1-Spuren (%2) von %3 Profilen entfernen: %4?</translation>
    </message>
    <message>
        <source>No browser profile was found.</source>
        <translation>Es wurde kein Browser-Profil gefunden.</translation>
    </message>
    <message>
        <source>No %1 profile was found.</source>
        <translation>Es wurde kein %1-Profil gefunden.</translation>
    </message>
    <message>
        <source>Run the job already in the queue? This cannot be undone.</source>
        <translation>Den Auftrag ausführen, der bereits in der Warteschlange steht? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Run the %1 jobs already in the queue? This cannot be undone.</source>
        <translation>Die %1 Aufträge ausführen, die bereits in der Warteschlange stehen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>Updates</name>
    <message>
        <source>Vanexa %1 is installed.</source>
        <translation>Vanexa %1 ist installiert.</translation>
    </message>
    <message>
        <source>Updates of Vanexa come with the updates of your system, through its package manager.</source>
        <translation>Aktualisierungen von Vanexa kommen mit den Aktualisierungen Ihres Systems über dessen Paketverwaltung.</translation>
    </message>
    <message>
        <source>No software centre is installed: install updates with the package manager (for example &quot;sudo apt update &amp;&amp; sudo apt upgrade&quot;).</source>
        <translation>Es ist keine Softwareverwaltung installiert: Installieren Sie Aktualisierungen mit der Paketverwaltung (zum Beispiel „sudo apt update &amp;&amp; sudo apt upgrade“).</translation>
    </message>
    <message>
        <source>The software centre shows whether a newer version is available.</source>
        <translation>Die Softwareverwaltung zeigt, ob eine neuere Version verfügbar ist.</translation>
    </message>
    <message>
        <source>Open Software Centre</source>
        <translation>Softwareverwaltung öffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
</TS>
